#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/object/object.h"

// Shared data that scenes refer to by name: meshes, textures, sprites,
// materials, clips, template trees. Owned by the engine's asset library.
class Asset : public Object {
public:
    const std::string& assetName() const { return _assetName; }
    void SetAssetName(std::string name) { _assetName = std::move(name); }

private:
    std::string _assetName;
};

// The current engine's assets by name ("asset:<name>" in content files).
class AssetLibrary : public EngineModule {
public:
    static AssetLibrary& Current() { return Engine::Current().Module<AssetLibrary>(); }

    // Takes ownership; a name already in use is replaced. Replacing an asset
    // of another kind is logged: whatever still refers to the old one by name
    // would silently get a different thing (a mesh and its material sharing
    // a name once made a stencil vanish).
    template <class T>
    T* Add(std::string name, std::unique_ptr<T> asset) {
        T* raw = asset.get();
        raw->SetAssetName(name);
        auto& slot = _assets[name];
        if (slot && typeid(*slot) != typeid(*raw)) ReportKindReplaced(name, *slot, *raw);
        slot = std::move(asset);
        return raw;
    }
    template <class T, class... A>
    T* Create(std::string name, A&&... args) {
        return Add(std::move(name), std::make_unique<T>(std::forward<A>(args)...));
    }
    Asset* Find(const std::string& name) const {
        auto it = _assets.find(name);
        return it == _assets.end() ? nullptr : it->second.get();
    }
    template <class T>
    T* Find(const std::string& name) const { return dynamic_cast<T*>(Find(name)); }
    void Remove(const std::string& name) { _assets.erase(name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& [n, a] : _assets) out.push_back(n);
        return out;
    }

    void Shutdown() override { _assets.clear(); }

private:
    static void ReportKindReplaced(const std::string& name, const Asset& old, const Asset& replacement);

    std::unordered_map<std::string, std::unique_ptr<Asset>> _assets;
};
