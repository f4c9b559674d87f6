#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

/// What a piece of bodywork is made of. Each has its own material.
enum class Finish { Paint, Trim, Chrome, Glass, Headlight, Brake, Reverse, Blinker };

struct Ink {
    Finish finish = Finish::Paint;
    Color color;
};

namespace inks {
constexpr Ink kPaint;
constexpr Ink kBlack{Finish::Trim, Color::Hex(0x0C0C0E)};
constexpr Ink kPlastic{Finish::Trim, Color::Hex(0x26282C)};
constexpr Ink kChrome{Finish::Chrome, Color::Hex(0xE4E7EC)};
constexpr Ink kGlass{Finish::Glass, Color::White()};
}  // namespace inks

struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec2 chart;  ///< where it lies when its panel is rolled out flat
};

/// A convex part of space, or of a panel's chart. Each call narrows it further.
class Region {
public:
    Region& X(float from, float to) { return Between({.byPosition = {1, 0, 0}}, from, to); }
    Region& Y(float from, float to) { return Between({.byPosition = {0, 1, 0}}, from, to); }
    Region& Z(float from, float to) { return Between({.byPosition = {0, 0, 1}}, from, to); }
    Region& Along(float from, float to) { return Between({.byChart = {1, 0}}, from, to); }
    Region& Up(float from, float to) { return Between({.byChart = {0, 1}}, from, to); }

    /// Convex outlines in the chart, seen from the side as (z, y), and seen from above as (x, z).
    Region& InChart(std::span<const Vec2> outline);
    Region& FromSide(std::span<const Vec2> outline);
    Region& FromAbove(std::span<const Vec2> outline);

private:
    friend class Surface;

    struct Limit {
        Vec3 byPosition{0};
        Vec2 byChart{0};
        float offset = 0;

        /// Positive on the inner side.
        float At(const SurfacePoint& point) const {
            return glm::dot(byPosition, point.position) + glm::dot(byChart, point.chart) + offset;
        }
    };

    Region& Between(Limit axis, float from, float to);
    Region& Within(std::span<const Vec2> outline, const Limit& first, const Limit& second);

    std::vector<Limit> limits;
};

/// Sheet material for the right half of a car, which can be cut along any outline. Windows and wheel arches are cut
/// out of it; lamps, grilles and shut lines are copies of a part of it, lifted a little.
class Surface {
public:
    using Grid = std::vector<std::vector<SurfacePoint>>;

    Surface() = default;
    explicit Surface(const Grid& grid);

    /// The part of a mesh that lies right of the middle.
    Surface(const Mesh& solid, const Ink& ink);

    /// Removes what lies in the region, and returns it.
    Surface Cut(const Region& region);
    Surface Copy(const Region& region) const;

    Surface& Coat(const Ink& ink);
    Surface& Lift(float distance);
    Surface& Flip();
    Surface& Move(Vec3 offset);
    Surface& Add(const Surface& other);

    /// The outermost point along `direction` on the line through `point`; failing that, the corner nearest to the line.
    SurfacePoint Probe(Vec3 point, Vec3 direction) const;

    enum class Side { Both, Left, Right };

    /// Adds the faces of one finish to a mesh as its next material slot.
    void AddSlotTo(Mesh& mesh, Finish finish, Side side = Side::Both) const;

private:
    using Corners = std::vector<SurfacePoint>;

    struct Face {
        Corners corners;
        Ink ink;
    };

    /// The part of a face inside the region. What is left of it goes to `offcuts`, unless nothing is inside.
    static Corners Clip(const Face& face, const Region& region, std::vector<Face>* offcuts);

    std::vector<Face> faces;
};
