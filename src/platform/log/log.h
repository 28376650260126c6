#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines go to every attached sink; the console sink is
// attached by the hosts, a capture by tests and the headless report.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Writes every line to stderr (errors and warnings) or stdout.
    static int AttachConsole(bool colours);
};

// Records every line while it lives; tests and the headless report read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _sink = -1;
};
