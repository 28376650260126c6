#pragma once
#include <string>
#include <vector>

class SceneObject;

// A loaded scene: a name, a build index and the objects it holds.
class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    std::vector<SceneObject*> GetRootObjects() const { return _roots; }

    // Bookkeeping used by SceneObject.
    std::vector<SceneObject*>& roots() { return _roots; }

private:
    std::string _name;
    int _buildIndex;
    std::vector<SceneObject*> _roots;
};
