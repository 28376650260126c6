/*
 * Hands log lines to a process-wide list of sinks, at once and on the caller's stack. Info,
 * Warning and Error all end in Write, which builds one LogLine and passes it to the sinks in the
 * order they were added. The console and LogCapture are ordinary sinks made through AddSink, and
 * the id it returns is what RemoveSink needs to end them.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <cstdio>
#include <regex>

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

// Built on the first call, so a sink can be added even during the static initialisation of another
// source file.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

int& NextId() {
    static int next = 1;
    return next;
}

// The game's own lines carry rich-text colour tags ("<color=yellow>...</color>").
// The console shows them as ANSI colours, or strips them.
std::string ConsoleText(const std::string& text, bool colours) {
    static const std::regex open("<color=([#a-zA-Z0-9]+)>");
    static const std::regex close("</color>");
    if (!colours) return std::regex_replace(std::regex_replace(text, open, ""), close, "");
    std::string out;
    std::smatch m;
    std::string rest = text;
    while (std::regex_search(rest, m, open)) {
        out += m.prefix();
        std::string name = m[1];
        // Cyan stands in for a name not listed below, including hex values such as "#ff0000".
        const char* code = "\x1b[36m";
        if (name == "red") code = "\x1b[31m";
        else if (name == "green") code = "\x1b[32m";
        else if (name == "yellow") code = "\x1b[33m";
        else if (name == "blue") code = "\x1b[34m";
        else if (name == "magenta") code = "\x1b[35m";
        out += code;
        // The match holds iterators into rest, so the prefix and the name must be copied out
        // before rest is replaced.
        rest = m.suffix();
    }
    out += rest;
    return std::regex_replace(out, close, "\x1b[0m");
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // A sink may remove itself while we write; iterate over a snapshot.
    auto snapshot = Sinks();
    // A sink removed by an earlier one in this loop still gets this line; one added here starts
    // with the next line.
    for (auto& entry : snapshot) entry.sink(line);
}

int Log::AddSink(Sink sink) {
    // Ids start at 1 and count up, so the -1 a LogCapture starts with matches no sink.
    int id = NextId()++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

int Log::AttachConsole(bool colours) {
    return AddSink([colours](const LogLine& line) {
        FILE* out = line.level == LogLevel::Info ? stdout : stderr;
        const char* prefix = line.level == LogLevel::Error ? "[error] " : line.level == LogLevel::Warning ? "[warning] " : "";
        std::fprintf(out, "%s%s\n", prefix, ConsoleText(line.text, colours).c_str());
        // Each line out at once, also into a pipe or a file: a game that is
        // killed (or crashes) leaves its log up to its last line.
        std::fflush(out);
    });
}

LogCapture::LogCapture() {
    // The sink keeps this pointer, so the capture must stay at its address and the destructor has
    // to remove the sink.
    _sink = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    // An empty fragment is found in any text, so it matches any line of that level.
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.level == level; }));
}
