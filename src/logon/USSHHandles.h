#pragma once

#include <libssh/libssh.h>

#include <QString>

#include <memory>

// Owners of the libssh objects: each is freed (and a session disconnected,
// a channel closed) with its owner.
struct TSessionDeleter {
    void operator()(ssh_session session) const {
        if (ssh_is_connected(session))
            ssh_disconnect(session);
        ssh_free(session);
    }
};
using TSession = std::unique_ptr<ssh_session_struct, TSessionDeleter>;

struct TChannelDeleter {
    void operator()(ssh_channel channel) const {
        if (ssh_channel_is_open(channel))
            ssh_channel_close(channel);
        ssh_channel_free(channel);
    }
};
using TChannel = std::unique_ptr<ssh_channel_struct, TChannelDeleter>;

struct TKeyDeleter {
    void operator()(ssh_key key) const { ssh_key_free(key); }
};
using TKey = std::unique_ptr<ssh_key_struct, TKeyDeleter>;

inline QString SessionError(ssh_session session) {
    return QString::fromUtf8(ssh_get_error(session));
}
