/*
 * Opens the file on the first call and appends each SDK call to it as one line of JSON. A failed
 * open or write closes the stream, so the next call opens it again.
 */
#include "platform/sdk/json_lines_sdk_sink.h"

#include <system_error>

#include "platform/log/log.h"
#include "platform/store/json_text.h"

JsonLinesSdkSink::JsonLinesSdkSink(std::filesystem::path file) : _file(std::move(file)) {}

void JsonLinesSdkSink::Receive(const SdkCall& call) {
    if (!_out.is_open()) {
        std::error_code ec;
        if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
        _out.open(_file, std::ios::out | std::ios::app | std::ios::binary);
    }
    if (_out.is_open()) {
        nlohmann::json line = {{"op", call.op}, {"args", call.args}};
        _out << DumpJson(line) << '\n';
        _out.flush();
    }
    if (!_out.is_open() || !_out.good()) {
        // Logs the first failure of a run; a successful write clears the flag, so a later failure
        // is logged again.
        if (!_failed) Log::Error("PublisherSdk: cannot write " + _file.string() + "; analytics calls are not kept");
        _failed = true;
        // Try a fresh stream on the next call: the disk may have room again.
        _out.close();
        _out.clear();
        return;
    }
    _failed = false;
}
