#pragma once

// How the database readers fetch, from "config.ini" in the folder Tallowmere
// of the user's application-data folder: the integer "ReadBuffer" of section
// "DBRead", or when that gives 50, of section "Unload"; 50 without the file.
// Read once per process; tests may read it again.
class TDBReadSettings {
public:
    static constexpr int DefaultReadBuffer = 50;

    static const TDBReadSettings &Instance();
    // Reads the file again (for tests that write it).
    static void Reload();

    // The stored size, as written.
    int ReadBuffer() const { return FReadBuffer; }
    // The rows per fetch a reader gets: ReadBuffer, or 50 when it is 0 or
    // less or above 65,535.
    int FetchRows() const;

private:
    TDBReadSettings();
    int FReadBuffer = DefaultReadBuffer;
};
