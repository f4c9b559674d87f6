#pragma once

#include <bitset>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

class MeshBuilder;

/// Draws a great many things that never move, in few draw calls. They are given in world space as recipes, sorted
/// into square cells; a cell's mesh is modelled when it first comes into view, so what is never seen costs nothing.
/// Within a cell's mesh the triangles lie in order of smaller squares, so that a picture draws only the runs of them
/// that it can see, and the occluders that the recipes mark in the squares that it draws hide what lies behind them.
class SceneryRenderer : public Renderer {
public:
    enum class Detail { Near, Far };
    using Recipe = std::function<void(MeshBuilder&, Detail)>;

    /// One for each slot that the recipes use.
    std::vector<MaterialPtr> materials;
    float cellSize = 128.f;               ///< m
    float nearDistance = 150.f;           ///< m within which a square of a cell is drawn in `Detail::Near`
    float farDistance = math::kInfinity;  ///< m beyond which a square of a cell is not drawn
    bool castsShadow = true;

    /// `bounds` must hold all that the recipe models.
    void Add(const Bounds& bounds, Recipe recipe);

    /// Changes whenever scenery comes or goes.
    static uint32_t Generation();

    void AddOccluders(RenderQueue& queue) override;
    void Submit(RenderQueue& queue) override;

private:
    /// A cell is cut into this many squares each way for the picture.
    static constexpr int kSquares = 4;
    using Squares = std::bitset<kSquares * kSquares>;

    /// A cell's mesh, where each of its squares' triangles end in each slot, `ends[square][slot]`, and the occluders
    /// that the recipes of each square marked.
    struct Look {
        MeshPtr mesh;
        std::vector<std::vector<uint32_t>> ends;
        std::vector<std::vector<Mat4>> occluders;
    };

    struct Cell {
        Bounds bounds;
        std::vector<Recipe> recipes;
        std::vector<int> squares;  ///< of each recipe
        std::vector<Bounds> squareBounds;
        Look looks[2];
    };

    /// Which squares of a cell in sight a picture draws, in which look, and which lie out of sight, hidden too when
    /// `occluded`.
    struct Sight {
        Squares seen[2];
        Squares unseen;
    };

    void OnEnable() override;
    void OnDisable() override;
    Sight SightOf(const RenderQueue& queue, const Cell& cell, bool occluded) const;
    static const Look& LookOf(Cell& cell, Detail detail);
    /// Draws each slot of the look in runs over the squares that are `seen`, which may take in `unseen` ones.
    void AddInSight(RenderQueue& queue, const Cell& cell, const Look& look, const Squares& seen,
                    const Squares& unseen) const;
    /// The slots whose materials stop the light go in as few draw calls as their sidedness allows.
    void AddShadow(RenderQueue& queue, const Mesh& mesh, const Bounds& bounds) const;

    std::map<std::pair<int, int>, Cell> cells;
};
