#pragma once

// How the database readers fetch, from "config.ini" in the folder Tallowmere
// of the user's application-data folder: the integer "ReadBuffer" of section
// "DBRead", or when that gives the default, of section "Unload"; the default
// without the file. Read once per process; tests may read it again.
class TDBReadSettings {
public:
    // Rows per fetch unless config.ini says otherwise. Measured (bench/source/
    // readbuffer.sh, docs/performance.md): a driver that fetches a block per
    // rowset reads 1.5 to 4 times faster with 1000 rows than with 50, at the
    // same peak memory; larger blocks add memory for a smaller gain.
    static constexpr int DefaultReadBuffer = 1000;

    static const TDBReadSettings &Instance();
    // Reads the file again (for tests that write it).
    static void Reload();

    // The stored size, as written.
    int ReadBuffer() const { return FReadBuffer; }
    // The rows per fetch a reader gets: ReadBuffer, or the default when it is
    // 0 or less or above 65,535.
    int FetchRows() const;

private:
    TDBReadSettings();
    int FReadBuffer = DefaultReadBuffer;
};
