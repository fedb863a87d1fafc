#pragma once

#include <QString>

#include <memory>

class TDBConnection;

// The environment variable's text (scripts/services.sh env sets them).
QString Env(const char *name);
// A connection to the stand-in database the test servers run.
std::unique_ptr<TDBConnection> OpenStandInConnection();
