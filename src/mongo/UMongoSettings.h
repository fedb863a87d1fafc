#pragma once

// The [MongoDB] keys of config.ini, read when asked (the file may change
// between runs of a window session); a missing file or key, or a value out
// of range, gives the default.
class TMongoSettings {
public:
    static constexpr int DefaultSocketTimeoutMs = 60000;
    static constexpr int DefaultInsertWorkers = 1;
    static constexpr int MaxInsertWorkers = 16;

    // "SocketTimeoutMS": how long one reply may take, 0 for no limit (the
    // driver's own default is five minutes, long enough to look like a hang).
    static int SocketTimeoutMs();
    // "InsertWorkers": how many connections send batches to the server, each
    // from a thread of its own while the source is read; 0 sends every batch
    // in turn through the logon's connection.
    static int InsertWorkers();
};
