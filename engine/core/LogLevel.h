// Severity of an engine log entry; the names are the ones the log file writes.
#pragma once

namespace grim {

enum class LogLevel { Info, Warning, Error, Exception };

const char* LogLevelName(LogLevel iLevel);

}  // namespace grim
