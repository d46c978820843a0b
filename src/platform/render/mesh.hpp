#pragma once
// A mesh's vertex positions and triangles, and the component that holds one on an object.
#include "platform/core/math.hpp"
#include "platform/core/scene.hpp"

#include <memory>
#include <vector>

namespace Platform {

struct Mesh {
    std::vector<Vec3> vertices;
    /// Three vertex indexes per triangle.
    std::vector<int> triangles;
};

/// Holds a mesh that may be shared between objects; none until code gives it one.
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> sharedMesh;
};

}  // namespace Platform
