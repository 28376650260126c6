#include "web_saves.h"

#include "platform/sdk/publisher_sdk.h"
#include "platform/store/settings_store.h"
#include "web_page.h"

// Told of every stored key and every analytics call; the analytics file's
// own sink was attached first, so its line is written by the time this hears of it.
struct WebSaves::Watch : SdkSink {
    bool dirty = false;
    void Receive(const SdkCall&) override { dirty = true; }
};

WebSaves::WebSaves() : _watch(std::make_shared<Watch>()) {
    std::weak_ptr<Watch> watch = _watch;
    SettingsStore::Instance().onWrite = [watch](std::string_view) {
        if (auto w = watch.lock()) w->dirty = true;
    };
    _sinkId = PublisherSdk::Instance().AddSink(_watch);
}

WebSaves::~WebSaves() {
    SettingsStore::Instance().onWrite = nullptr;
    PublisherSdk::Instance().RemoveSink(_sinkId);
}

bool WebSaves::dirty() const { return _watch->dirty; }

void WebSaves::EndFrame() {
    if (!_watch->dirty) return;
    _watch->dirty = false;
    WebPage::CommitSaves();
}
