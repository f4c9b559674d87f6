#include "engine/render/MergedParts.h"

#include "engine/render/MeshRenderer.h"

MeshPtr MergedParts::Joined(const std::vector<MeshPtr>& meshes) {
    auto joined = std::make_shared<Mesh>();
    joined->slots.resize(1);
    for (const MeshPtr& mesh : meshes) {
        const auto first = static_cast<uint32_t>(joined->vertices.size());
        joined->vertices.insert(joined->vertices.end(), mesh->vertices.begin(), mesh->vertices.end());
        for (const auto& slot : mesh->slots) {
            for (const uint32_t index : slot) joined->slots[0].push_back(first + index);
        }
    }
    return joined;
}

void MergedParts::OnCreate() {
    std::vector<MeshPtr> nears, fars;
    for (const Part& part : parts) {
        nears.push_back(part.near);
        fars.push_back(part.far ? part.far : part.near);
    }
    nearMerged = Joined(nears);
    farMerged = Joined(fars);
    renderer = GetObject().Add<MeshRenderer>(nearMerged, material);
    renderer->levels = {{farDistance, farMerged}};
    OnLateUpdate();
}

void MergedParts::OnLateUpdate() {
    Pose(*nearMerged, &Part::near);
    Pose(*farMerged, &Part::far);
}

void MergedParts::Pose(Mesh& merged, MeshPtr Part::* level) {
    const Mat4 toLocal = glm::inverse(GetObject().LocalToWorld());
    size_t next = 0;
    for (const Part& part : parts) {
        const Mesh& source = *(part.*level ? part.*level : part.near);
        const Mat4 placed = part.object ? toLocal * part.object->LocalToWorld() : Mat4(1.f);
        const glm::mat3 turn(placed);
        for (const Vertex& vertex : source.vertices) {
            Vertex& out = merged.vertices[next++];
            out.position = Vec3(placed * glm::vec4(vertex.position, 1.f));
            out.normal = turn * vertex.normal;
        }
    }
    merged.MarkChanged();
}
