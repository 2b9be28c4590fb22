/*
 * Draws icons from geometry instead of image files: a shape name becomes a stack of coloured
 * parts, each an inside test, which are sampled on a fine grid and averaged down to pixels. The
 * work has two stages. Sample finds which part shows at each grid point, whatever the colour, and
 * Colour turns that into texels through a palette, so one sampling serves a shape in many colours.
 * DrawnCache remembers both results for the run and hands texels to KeptIcons for later runs.
 * DrawnIcons::Draw only prepares a sprite; the cache is asked when its texture is first read.
 */
#include "economy/items/catalogue/DrawnIcons.h"

#include "economy/items/catalogue/KeptIcons.h"
#include "platform/engine/loop/Application.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <functional>
#include <link.h>
#include <map>
#include <mutex>
#include <numbers>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Client::InventoryItems {

namespace {

using Engine::Color;
using Engine::Color32;
using Point = std::pair<float, float>;

// Where a part can lie, a little larger than the part: samples outside it are never asked. The
// margin (more than a sample's width) keeps rounding in the parts' own sums from ever losing a
// sample that lies on an edge.
struct Bounds {
    static constexpr float kMargin = 0.01f;
    // Far outside the picture's -1 to 1, so a side at this distance means no limit there. Default
    // bounds have it on all four sides.
    static constexpr float kFar = 1e6f;
    float x0 = -kFar, y0 = -kFar, x1 = kFar, y1 = kFar;

    static Bounds Around(float cx, float cy, float rx, float ry) {
        return {cx - rx - kMargin, cy - ry - kMargin, cx + rx + kMargin, cy + ry + kMargin};
    }
    // One unlimited side is enough: turning or scaling such a box would move that side to a place
    // that no longer reads as unlimited, so Turned and Scaled give up on bounds altogether.
    bool IsAll() const { return x0 <= -kFar || y0 <= -kFar || x1 >= kFar || y1 >= kFar; }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    // Boxes that do not overlap come out with a low side above the high one, and Contains then
    // refuses each point.
    Bounds Meet(const Bounds& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Bounds Join(const Bounds& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // The bounds of these bounds turned by `angle` anticlockwise about the centre.
    Bounds Turned(float angle) const {
        if (IsAll()) return {};
        const float c = std::cos(angle), s = std::sin(angle);
        // Starts inside out, so the first corner sets all four sides. The upright box round the
        // turned corners holds the whole turned box: half sizes 0.45 by 0.13 turned a quarter
        // become 0.13 by 0.45, plus the margin.
        Bounds out{kFar, kFar, -kFar, -kFar};
        for (const Point& p : {Point{x0, y0}, Point{x0, y1}, Point{x1, y0}, Point{x1, y1}}) {
            const float x = p.first * c - p.second * s, y = p.first * s + p.second * c;
            out = {std::min(out.x0, x), std::min(out.y0, y), std::max(out.x1, x), std::max(out.y1, y)};
        }
        return {out.x0 - kMargin, out.y0 - kMargin, out.x1 + kMargin, out.y1 + kMargin};
    }
};

// Whether a point lies in a shape, with the bounds it cannot leave. A bare predicate may lie
// anywhere.
class Inside {
public:
    // The conversion is implicit so that a plain lambda can be passed wherever an Inside is
    // wanted. An Inside is itself callable with two floats, so without the second condition
    // copying a non-const one would pick this template and wrap it instead of copying it.
    template <class F>
        requires std::is_invocable_r_v<bool, F, float, float> &&
                     (!std::is_same_v<std::remove_cvref_t<F>, Inside>)
    Inside(F test, Bounds bounds = {}) : test_(std::move(test)), bounds_(bounds) {}

    // The cheap box test comes first, so the predicate runs only for points near the shape. This
    // matters in combinations, where one point passes through several nested calls.
    bool operator()(float x, float y) const { return bounds_.Contains(x, y) && test_(x, y); }
    // The predicate alone, for a sample already known to lie within the bounds.
    bool Test(float x, float y) const { return test_(x, y); }
    const Bounds& bounds() const { return bounds_; }

private:
    // Must agree with bounds_: a point the predicate accepts outside them is lost without notice.
    std::function<bool(float x, float y)> test_;
    Bounds bounds_;
};

// One filled part of a picture, in coordinates from -1 to 1 with y upwards; later parts lie on top.
struct Part {
    Inside inside;
    Color color;
};

// Scales the channels towards black and leaves alpha alone. A factor above 1 brightens instead, as
// the bomb's neck does with 1.4.
Color Darker(Color c, float f = 0.6f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}
// Moves each channel the fraction f of its way to 1: 0.2 with the default 0.5 becomes 0.6. Alpha
// stays.
Color Lighter(Color c, float f = 0.5f) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

const Color kWhite(0.97f, 0.97f, 0.97f);
const Color kInk(0.18f, 0.16f, 0.2f);
const Color kGold(1.0f, 0.8f, 0.2f);
const Color kRed(0.9f, 0.2f, 0.2f);
const Color kWood(0.55f, 0.35f, 0.18f);

Inside Circle(float cx, float cy, float r) {
    return {[=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; },
            Bounds::Around(cx, cy, r, r)};
}
Inside Ring(float cx, float cy, float r0, float r1) {
    return {[=](float x, float y) {
                // Compares squared distances, which saves a square root for each sample. Both
                // edges belong to the ring.
                const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                return d >= r0 * r0 && d <= r1 * r1;
            },
            Bounds::Around(cx, cy, r1, r1)};
}
// A box of half sizes hw and hh about its centre, turned by `angle` radians anticlockwise.
Inside Box(float cx, float cy, float hw, float hh, float angle = 0) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {[=](float x, float y) {
                const float dx = x - cx, dy = y - cy;
                // Turns the point back by the angle rather than turning the box, so the test is a
                // plain comparison with the half sizes. The bounds use the turned extents: half
                // sizes 0.16 and 0.12 at 45 degrees reach about 0.2 both ways.
                const float u = dx * c + dy * s, v = -dx * s + dy * c;
                return std::abs(u) <= hw && std::abs(v) <= hh;
            },
            Bounds::Around(cx, cy, std::abs(hw * c) + std::abs(hh * s), std::abs(hw * s) + std::abs(hh * c))};
}
Inside Segment(float ax, float ay, float bx, float by, float r) {
    return {
        [=](float x, float y) {
            const float vx = bx - ax, vy = by - ay;
            // t is the place of the nearest point along the line, 0 at the first end and 1 at the
            // second. Clamping it rounds both ends off with radius r. The two ends must differ,
            // since the squared length is the divisor.
            const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
            const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
            return dx * dx + dy * dy <= r * r;
        },
        Bounds::Around((ax + bx) / 2, (ay + by) / 2, std::abs(bx - ax) / 2 + r, std::abs(by - ay) / 2 + r)};
}
Inside Polygon(std::vector<Point> points) {
    // The bounds have to be worked out before the points are moved into the predicate below.
    Bounds bounds{Bounds::kFar, Bounds::kFar, -Bounds::kFar, -Bounds::kFar};
    for (const auto& [x, y] : points)
        bounds = {std::min(bounds.x0, x), std::min(bounds.y0, y), std::max(bounds.x1, x),
                  std::max(bounds.y1, y)};
    bounds = Bounds::Around((bounds.x0 + bounds.x1) / 2, (bounds.y0 + bounds.y1) / 2,
                            (bounds.x1 - bounds.x0) / 2, (bounds.y1 - bounds.y0) / 2);
    return {[points = std::move(points)](float x, float y) {
                bool in = false;
                // j trails i by one and starts at the last corner, so the closing edge is tested
                // too and callers need not repeat the first point.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const auto [xi, yi] = points[i];
                    const auto [xj, yj] = points[j];
                    // Counts the edges crossed by a ray to the right of the point; an odd count
                    // means inside, whichever way round the corners are listed. The first
                    // comparison skips level edges, which also keeps yj - yi from being zero in
                    // the division.
                    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
                }
                return in;
            },
            bounds};
}
Inside Star(float cx, float cy, float outer, float inner, int points = 5) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, starting with a tip straight up. Five points
        // make ten corners, 36 degrees apart.
        const float r = i % 2 == 0 ? outer : inner;
        const float a =
            std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / points;
        corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(std::move(corners));
}
Inside Both(Inside a, Inside b) {
    // A part of an unbounded shape and a bounded one gets the bounded one's box, so clipping a
    // circle with a bare lambda still samples only the circle's area.
    const Bounds bounds = a.bounds().Meet(b.bounds());
    return {[a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && b(x, y); }, bounds};
}
Inside Either(Inside a, Inside b) {
    // The bounds are read before a and b are moved into the lambda. If either shape is unbounded,
    // so is the result.
    const Bounds bounds = a.bounds().Join(b.bounds());
    return {[a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); }, bounds};
}
Inside Without(Inside a, Inside b) {
    // Cutting away cannot make a shape larger, so a's bounds hold and b may be unbounded.
    const Bounds bounds = a.bounds();
    return {[a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); }, bounds};
}
// The parts turned by `angle` about the centre.
Inside Turned(Inside a, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const Bounds bounds = a.bounds().Turned(angle);
    // The sample point is turned the opposite way and put to the untouched shape. For a quarter
    // turn, the point (0, 1) is looked up at (1, 0), so what pointed right now points up.
    return {[a = std::move(a), c, s](float x, float y) { return a(x * c + y * s, -x * s + y * c); }, bounds};
}
Inside Scaled(Inside a, float cx, float cy, float f) {
    const Bounds& b = a.bounds();
    const Bounds bounds =
        b.IsAll() ? Bounds{}
                  : Bounds::Around(cx + ((b.x0 + b.x1) / 2 - cx) * f, cy + ((b.y0 + b.y1) / 2 - cy) * f,
                                   (b.x1 - b.x0) / 2 * f, (b.y1 - b.y0) / 2 * f);
    // The point is mapped back by dividing, so f must be above 0. With 0.7 about the origin, the
    // bolt's tip at height 0.95 ends up at 0.665.
    return {
        [a = std::move(a), cx, cy, f](float x, float y) { return a(cx + (x - cx) / f, cy + (y - cy) / f); },
        bounds};
}
Inside Bolt() {
    return Polygon({{0.15f, 0.95f},
                    {-0.55f, -0.05f},
                    {-0.05f, -0.05f},
                    {-0.2f, -0.95f},
                    {0.55f, 0.15f},
                    {0.05f, 0.15f}});
}
Inside Heart() {
    // The heart curve (x² + y² - 1)³ - x²y³ = 0, shrunk by 1.3 and lowered by 0.1 to fit the
    // picture. On the middle line it reaches from about -0.87 up to 0.67. No bounds are given, so
    // the whole grid is tested for it.
    return [](float x, float y) {
        const float X = x * 1.3f, Y = (y + 0.1f) * 1.3f;
        const float a = X * X + Y * Y - 1;
        return a * a * a - X * X * Y * Y * Y <= 0;
    };
}
// A bar with a head at each end, built lying level and then turned; pi / 2 makes it upright.
Inside Arrow(float angle) {
    Inside right =
        Either(Box(0, 0, 0.45f, 0.13f), Either(Polygon({{0.4f, 0.38f}, {0.95f, 0}, {0.4f, -0.38f}}),
                                               Polygon({{-0.4f, 0.38f}, {-0.95f, 0}, {-0.4f, -0.38f}})));
    return Turned(right, angle);
}
Inside NoAdsScreen() {
    return Box(0, 0, 0.62f, 0.42f);
}

// The colour may affect only the parts' colours, not their number, order or geometry. The cache
// keeps the samples of a shape from whichever colour came first and reuses them with the palette
// of another, matching parts by position. A new shape also needs its name in DrawnIcons::Shapes(),
// or the cache draws a circle for it.
std::vector<Part> Picture(std::string_view shape, Color c) {
    const float pi = std::numbers::pi_v<float>;
    if (shape == "coin") {
        // A letter C: a ring from 0.3 to 0.5 with a wedge cut out on the right, about 48 degrees
        // to either side of level.
        auto c0 = [](float x, float y) {
            const float d = x * x + y * y;
            return d >= 0.3f * 0.3f && d <= 0.5f * 0.5f && !(x > 0 && std::abs(y) < x * 1.1f);
        };
        return {{Circle(0, 0, 0.9f), c}, {Ring(0, 0, 0.7f, 0.78f), Darker(c, 0.8f)}, {c0, Darker(c)}};
    }
    if (shape == "star")
        return {{Star(0, -0.05f, 0.98f, 0.45f), c}, {Star(-0.05f, 0.05f, 0.35f, 0.16f), Lighter(c)}};
    if (shape == "heart") return {{Heart(), c}, {Circle(-0.38f, 0.32f, 0.14f), Lighter(c)}};
    if (shape == "rocket") {
        // A negative angle turns clockwise, so the rocket, built upright, leans 36 degrees to the
        // right. Each part gets the same turn to keep them together.
        const float a = -pi / 5;
        return {
            {Turned(Polygon({{-0.14f, -0.55f}, {0, -0.98f}, {0.14f, -0.55f}}), a), Color(1.0f, 0.6f, 0.15f)},
            {Turned(Polygon({{-0.26f, -0.1f}, {-0.58f, -0.62f}, {-0.26f, -0.5f}}), a), c},
            {Turned(Polygon({{0.26f, -0.1f}, {0.58f, -0.62f}, {0.26f, -0.5f}}), a), c},
            {Turned(Box(0, -0.05f, 0.26f, 0.5f), a), kWhite},
            {Turned(Polygon({{-0.26f, 0.44f}, {0, 0.95f}, {0.26f, 0.44f}}), a), c},
            {Turned(Circle(0, 0.12f, 0.13f), a), Color(0.4f, 0.75f, 0.95f)}};
    }
    if (shape == "bomb")
        return {{Segment(0.38f, 0.45f, 0.6f, 0.72f, 0.06f), kWood},
                {Box(0.3f, 0.36f, 0.16f, 0.12f, pi / 4), Darker(c, 1.4f)},
                {Circle(-0.08f, -0.12f, 0.68f), c},
                {Circle(-0.32f, 0.12f, 0.14f), Lighter(c)},
                {Star(0.7f, 0.8f, 0.24f, 0.1f, 6), Color(1.0f, 0.75f, 0.1f)}};
    if (shape == "gem")
        return {
            {Polygon({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.92f, 0.15f}, {0, -0.92f}, {-0.92f, 0.15f}}), c},
            {Polygon({{-0.55f, 0.6f}, {0.55f, 0.6f}, {0.92f, 0.15f}, {-0.92f, 0.15f}}), Lighter(c, 0.35f)},
            {Polygon({{-0.3f, 0.15f}, {0.3f, 0.15f}, {0, -0.92f}}), Lighter(c, 0.2f)},
            {Polygon({{-0.3f, 0.6f}, {0.3f, 0.6f}, {0, 0.15f}}), Lighter(c, 0.6f)}};
    if (shape == "hammer") {
        // Built upright with the head on top, then leaned 36 degrees to the left as one.
        const float a = pi / 5;
        return {{Turned(Box(0, -0.25f, 0.1f, 0.65f), a), kWood},
                {Turned(Box(0, 0.5f, 0.58f, 0.22f), a), c},
                {Turned(Box(-0.5f, 0.5f, 0.1f, 0.26f), a), Darker(c)},
                {Turned(Box(0.5f, 0.5f, 0.1f, 0.26f), a), Darker(c)}};
    }
    if (shape == "row") return {{Arrow(0), c}};
    if (shape == "column") return {{Arrow(pi / 2), c}};
    if (shape == "lightning") return {{Bolt(), c}};
    if (shape == "shuffle") {
        // The bottom arc is the top one turned by half a circle, with x and y both negated, and so
        // are its cut and arrowhead. A change to one half needs its mirror in the other.
        Inside top = Both(Ring(0, 0, 0.45f, 0.68f), [](float x, float y) { return y > 0.12f || x < -0.5f; });
        Inside bottom =
            Both(Ring(0, 0, 0.45f, 0.68f), [](float x, float y) { return y < -0.12f || x > 0.5f; });
        // Cuts the arc off at height 0.3 on the right, exactly where the arrowhead's base begins.
        return {{Without(top, [](float x, float y) { return x > 0 && y < 0.3f; }), c},
                {Polygon({{0.32f, 0.3f}, {0.88f, 0.3f}, {0.6f, -0.08f}}), c},
                {Without(bottom, [](float x, float y) { return x < 0 && y > -0.3f; }), Darker(c, 0.8f)},
                {Polygon({{-0.32f, -0.3f}, {-0.88f, -0.3f}, {-0.6f, 0.08f}}), Darker(c, 0.8f)}};
    }
    if (shape == "noads")
        return {{NoAdsScreen(), c},
                {Polygon({{-0.15f, 0.22f}, {0.22f, 0}, {-0.15f, -0.22f}}), kWhite},
                {Ring(0, 0, 0.74f, 0.92f), kRed},
                {Segment(-0.6f, 0.6f, 0.6f, -0.6f, 0.09f), kRed}};
    if (shape == "clock")
        return {{Circle(0, 0, 0.9f), c},
                {Circle(0, 0, 0.72f), kWhite},
                {Segment(0, 0, 0, 0.52f, 0.07f), kInk},
                {Segment(0, 0, 0.38f, 0, 0.07f), kInk}};
    if (shape == "energy") return {{Circle(0, 0, 0.9f), c}, {Scaled(Bolt(), 0, 0, 0.7f), kWhite}};
    if (shape == "wheel") {
        auto sector = [](float x, float y) {
            // Shifts the angle from the range -pi to pi into 0 to 2 pi, so dividing by pi / 4
            // numbers the eight sectors from 0 without negatives. A point straight to the right
            // gives 4, an even sector, and is painted light.
            const float a = std::atan2(y, x) + std::numbers::pi_v<float>;
            return static_cast<int>(a / (std::numbers::pi_v<float> / 4)) % 2 == 0;
        };
        // The wheel's centre lies at -0.05, so the sector test gets y + 0.05 to measure its angles
        // from there.
        return {{Circle(0, -0.05f, 0.85f), c},
                {Both(Circle(0, -0.05f, 0.85f), [sector](float x, float y) { return sector(x, y + 0.05f); }),
                 Lighter(c, 0.55f)},
                {Circle(0, -0.05f, 0.16f), kWhite},
                {Polygon({{-0.16f, 0.98f}, {0.16f, 0.98f}, {0, 0.66f}}), kRed}};
    }
    if (shape == "trophy")
        return {{Ring(-0.55f, 0.5f, 0.14f, 0.25f), Darker(c, 0.85f)},
                {Ring(0.55f, 0.5f, 0.14f, 0.25f), Darker(c, 0.85f)},
                {[](float x, float y) {
                     // The lower half of an ellipse hanging from height 0.85: about 0.55 wide to
                     // each side and 0.74 deep, the square roots of 0.3 and 0.55.
                     return y <= 0.85f && x * x / 0.3f + (y - 0.85f) * (y - 0.85f) / 0.55f <= 1;
                 },
                 c},
                {Box(0, -0.25f, 0.1f, 0.2f), c},
                {Box(0, -0.55f, 0.4f, 0.12f), Darker(c, 0.8f)},
                {Box(0, -0.78f, 0.52f, 0.12f), Darker(c)},
                {Star(0, 0.45f, 0.26f, 0.11f), Lighter(c)}};
    if (shape == "ticket") {
        const float a = pi / 12;
        // The notches are circles centred on the card's two short edges, turned by the same angle
        // as the card so that they stay there.
        Inside card = Without(Box(0, 0, 0.86f, 0.52f, a), Either(Turned(Circle(0.86f, 0, 0.18f), a),
                                                                 Turned(Circle(-0.86f, 0, 0.18f), a)));
        return {{card, c}, {Star(0, 0, 0.36f, 0.15f), kWhite}};
    }
    if (shape == "mountain")
        return {
            {Polygon({{-0.95f, -0.75f}, {-0.3f, 0.25f}, {-0.05f, -0.05f}, {0.3f, 0.5f}, {0.95f, -0.75f}}), c},
            {Polygon({{0.3f, 0.5f}, {0.14f, 0.25f}, {0.3f, 0.3f}, {0.44f, 0.22f}}), kWhite},
            {Segment(0.3f, 0.5f, 0.3f, 0.93f, 0.04f), kInk},
            {Polygon({{0.3f, 0.93f}, {0.66f, 0.82f}, {0.3f, 0.7f}}), kRed}};
    if (shape == "flag") {
        // Cells 0.34 wide and 0.27 high. Counting starts at -0.55 and 0, just outside the cloth's
        // left edge at -0.54 and lower edge at 0.02, so across the cloth the cell numbers are not
        // negative and their sum alternates cleanly.
        auto checks = [](float x, float y) {
            return (static_cast<int>(std::floor((x + 0.55f) / 0.34f)) +
                    static_cast<int>(std::floor(y / 0.27f))) %
                       2 ==
                   0;
        };
        Inside cloth = Box(0.16f, 0.42f, 0.7f, 0.4f);
        return {
            {Segment(-0.6f, -0.92f, -0.6f, 0.88f, 0.07f), kInk}, {cloth, kWhite}, {Both(cloth, checks), c}};
    }
    if (shape == "swords") {
        auto sword = [](float angle, Color blade, Color hilt) {
            return std::vector<Part>{
                {Turned(Box(0, 0.18f, 0.09f, 0.72f), angle), blade},
                {Turned(Polygon({{-0.09f, 0.9f}, {0, 1.05f}, {0.09f, 0.9f}}), angle), blade},
                {Turned(Box(0, -0.55f, 0.3f, 0.06f), angle), hilt},
                {Turned(Box(0, -0.74f, 0.06f, 0.16f), angle), kWood},
                {Turned(Circle(0, -0.92f, 0.08f), angle), hilt}};
        };
        // The second sword is appended and so crosses over the first; its darker blade keeps the
        // two apart.
        auto parts = sword(pi / 4, Color(0.85f, 0.88f, 0.92f), c);
        auto second = sword(-pi / 4, Color(0.78f, 0.82f, 0.88f), c);
        parts.insert(parts.end(), second.begin(), second.end());
        return parts;
    }
    // The lid is the upper half of an ellipse cut at 0.13, the height where the body's box ends,
    // so the two meet without a gap.
    if (shape == "chest")
        return {{Box(0, -0.32f, 0.82f, 0.45f), c},
                {Both([](float x, float y) { return x * x / 0.67f + (y - 0.13f) * (y - 0.13f) / 0.3f <= 1; },
                      [](float, float y) { return y >= 0.13f; }),
                 Darker(c, 0.8f)},
                {Box(-0.5f, -0.1f, 0.08f, 0.67f), kGold},
                {Box(0.5f, -0.1f, 0.08f, 0.67f), kGold},
                {Box(0, 0.08f, 0.15f, 0.17f), kGold},
                {Circle(0, 0.08f, 0.05f), kInk}};
    if (shape == "pin")
        return {{Polygon({{-0.44f, 0.12f}, {0.44f, 0.12f}, {0, -0.95f}}), c},
                {Circle(0, 0.35f, 0.55f), c},
                {Circle(0, 0.35f, 0.22f), kWhite}};
    if (shape == "medal")
        return {{Polygon({{-0.55f, 0.95f}, {-0.22f, 0.95f}, {0.12f, 0.05f}, {-0.2f, 0.05f}}),
                 Color(0.3f, 0.5f, 0.9f)},
                {Polygon({{0.55f, 0.95f}, {0.22f, 0.95f}, {-0.12f, 0.05f}, {0.2f, 0.05f}}), kRed},
                {Circle(0, -0.3f, 0.58f), c},
                {Star(0, -0.32f, 0.38f, 0.16f), Lighter(c)}};
    if (shape == "die") {
        Inside face = Box(0, 0, 0.72f, 0.72f, pi / 14);
        std::vector<Part> parts{{face, c}};
        // The pips are set on an upright die and turned by the face's own angle, which keeps them
        // in line with its edges.
        for (const Point& p : {Point{0, 0}, Point{-0.36f, 0.36f}, Point{0.36f, -0.36f}, Point{-0.36f, -0.36f},
                               Point{0.36f, 0.36f}})
            parts.push_back({Turned(Circle(p.first, p.second, 0.13f), pi / 14), kInk});
        return parts;
    }
    if (shape == "gift")
        return {{Box(0, -0.28f, 0.75f, 0.55f), c},
                {Box(0, 0.36f, 0.86f, 0.16f), Darker(c, 0.8f)},
                {Box(0, -0.1f, 0.12f, 0.7f), kGold},
                {Ring(-0.24f, 0.68f, 0.08f, 0.2f), kGold},
                {Ring(0.24f, 0.68f, 0.08f, 0.2f), kGold}};
    // Shoulders are circles cut off level at their centre height. The middle figure comes last so
    // that it stands in front of the other two.
    if (shape == "team")
        return {
            {Circle(-0.48f, 0.38f, 0.22f), Darker(c, 0.8f)},
            {Both(Circle(-0.48f, -0.5f, 0.5f), [](float, float y) { return y > -0.5f; }), Darker(c, 0.8f)},
            {Circle(0.48f, 0.38f, 0.22f), Darker(c, 0.8f)},
            {Both(Circle(0.48f, -0.5f, 0.5f), [](float, float y) { return y > -0.5f; }), Darker(c, 0.8f)},
            {Circle(0, 0.3f, 0.3f), c},
            {Both(Circle(0, -0.85f, 0.68f), [](float, float y) { return y > -0.85f; }), c}};
    if (shape == "podium")
        return {{Box(-0.6f, -0.52f, 0.28f, 0.38f), Lighter(c, 0.3f)},
                {Box(0.6f, -0.62f, 0.28f, 0.28f), Darker(c, 0.8f)},
                {Box(0, -0.38f, 0.3f, 0.52f), c},
                {Star(0, 0.52f, 0.36f, 0.15f), kGold}};
    if (shape == "lives") // a heart with a plus: more lives
        return {{Heart(), c}, {Box(0, 0, 0.32f, 0.09f), kWhite}, {Box(0, 0, 0.09f, 0.32f), kWhite}};
    // Any other name, "circle" among them, gives a plain disc.
    return {{Circle(0, 0, 0.9f), c}};
}

// The clock badge of a timed item, in the lower right corner.
std::vector<Part> ClockBadge() {
    // The badge reaches 0.95 to the right and downwards, so it stays within the picture. Its
    // colours are fixed and do not follow the item's.
    return {{Circle(0.55f, -0.55f, 0.4f), Color(0.25f, 0.3f, 0.55f)},
            {Circle(0.55f, -0.55f, 0.3f), kWhite},
            {Segment(0.55f, -0.55f, 0.55f, -0.33f, 0.045f), kInk},
            {Segment(0.55f, -0.55f, 0.72f, -0.55f, 0.045f), kInk}};
}

constexpr int kSamples = 3; // a side: nine samples a pixel smooth the edges
// Samples along one side of the picture. A pixel covers a block of kSamples by kSamples of them.
constexpr int kGrid = DrawnIcons::kSize * kSamples;

// What each sample shows, the same in every colour: nothing, the outline, or a part of the
// picture (the badge's parts after the picture's), by its place in the parts.
enum Ink : std::uint8_t { kClear = 0, kOutline = 1, kFirstPart = 2 };
using Inks = std::vector<std::uint8_t>;

float Coordinate(int i) {
    // The half puts the point in the middle of its sample, so the grid lies evenly about 0 and no
    // sample falls on the border at -1 or 1.
    return ((static_cast<float>(i) + 0.5f) / kGrid) * 2 - 1;
}

// The samples whose coordinates may lie from `from` to `to`, a sample wider on each side.
std::pair<int, int> SampleRange(float from, float to) {
    // The inverse of Coordinate. Clamping first keeps the huge numbers of unlimited bounds out of
    // the conversion to int; -2 and 2 still lie beyond the picture, so such bounds yield the whole
    // grid.
    const auto index = [](float at) { return (std::clamp(at, -2.0f, 2.0f) + 1) / 2 * kGrid - 0.5f; };
    return {std::max(0, static_cast<int>(std::floor(index(from))) - 1),
            std::min(kGrid - 1, static_cast<int>(std::ceil(index(to))) + 1)};
}

Inks Sample(const std::vector<Part>& parts, const std::vector<Part>& badge) {
    Inks inks(static_cast<std::size_t>(kGrid) * kGrid, kClear);
    // Remembers what the picture itself covers apart from the inks, because the badge may paint
    // over picture samples that must still count for the outline.
    std::vector<char> inShape(inks.size(), 0);
    // Part after part, each over the samples its bounds hold: a later part lies on top, and the
    // badge on top of everything but the outline, which follows the picture alone.
    const auto paint = [&](const Part& part, std::uint8_t ink, bool shape) {
        const Bounds& bounds = part.inside.bounds();
        // Only this window is visited, which makes small parts cheap. Test can be used without the
        // bounds check because the window already follows the bounds.
        const auto [x0, x1] = SampleRange(bounds.x0, bounds.x1);
        const auto [y0, y1] = SampleRange(bounds.y0, bounds.y1);
        for (int gy = y0; gy <= y1; ++gy) {
            const float y = Coordinate(gy);
            for (int gx = x0; gx <= x1; ++gx)
                if (part.inside.Test(Coordinate(gx), y)) {
                    const std::size_t at = static_cast<std::size_t>(gy) * kGrid + gx;
                    // Overwrites whatever an earlier part left, which is how the order of the
                    // parts decides what lies on top.
                    inks[at] = ink;
                    if (shape) inShape[at] = 1;
                }
        }
    };
    for (std::size_t i = 0; i < parts.size(); ++i)
        paint(parts[i], static_cast<std::uint8_t>(kFirstPart + i), true);
    for (std::size_t i = 0; i < badge.size(); ++i)
        paint(badge[i], static_cast<std::uint8_t>(kFirstPart + parts.size() + i), false);
    // The outline: what lies within a few pixels of the picture, all round it.
    constexpr float kOutlineWidth = 0.07f;
    // Eight steps round a circle of the outline's width, in samples. On a grid 200 samples wide
    // that would be 7 to the side and 5 each way on a diagonal. Looking at these few points is
    // enough to tell whether the picture is near.
    std::array<std::pair<int, int>, 8> ring{};
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        ring[static_cast<std::size_t>(i)] = {
            static_cast<int>(std::lround(kOutlineWidth * std::cos(angle) * kGrid / 2)),
            static_cast<int>(std::lround(kOutlineWidth * std::sin(angle) * kGrid / 2))};
    }
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            std::uint8_t& ink = inks[static_cast<std::size_t>(gy) * kGrid + gx];
            // The outline fills only what is still empty, so it covers neither the picture nor the
            // badge.
            if (ink != kClear) continue;
            for (const auto& [dx, dy] : ring) {
                const int x = gx + dx, y = gy + dy;
                // A neighbour beyond the grid is skipped; without this check, x past one edge
                // would read from the adjoining row.
                if (x >= 0 && y >= 0 && x < kGrid && y < kGrid &&
                    inShape[static_cast<std::size_t>(y) * kGrid + x]) {
                    ink = kOutline;
                    break;
                }
            }
        }
    return inks;
}

std::vector<Color32> Colour(const Inks& inks, const std::vector<Color>& palette) {
    std::vector<Color32> texels(static_cast<std::size_t>(DrawnIcons::kSize) * DrawnIcons::kSize);
    for (int py = 0; py < DrawnIcons::kSize; ++py) {
        for (int px = 0; px < DrawnIcons::kSize; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Row 0 is the bottom of the texture.
                    const int gx = px * kSamples + sx, gy = py * kSamples + sy;
                    // Each ink must have its palette entry; the lookup is not checked.
                    const Color& c = palette[inks[static_cast<std::size_t>(gy) * kGrid + gx]];
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const float n = kSamples * kSamples;
            // The colour is an average weighted by alpha, while alpha is averaged over all nine
            // samples. Three opaque red samples and six clear ones give pure red at one third
            // alpha, not a dark red, so edges do not get a dark fringe. The test on a avoids
            // dividing by zero in an empty pixel.
            texels[static_cast<std::size_t>(py) * DrawnIcons::kSize + px] =
                Color32(a > 0 ? Color(r / a, g / a, b / a, a / n) : Color(0, 0, 0, 0));
        }
    }
    return texels;
}

// The build id the linker gave the program (its GNU build-id note), in hex; empty without one.
std::string ProgramBuildId() {
    std::string id;
    // The callback returns nonzero after the first object, which ends the walk; id stays empty if
    // no matching note was met.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_NOTE) continue;
                // Header addresses are relative to where the program was loaded, so the load
                // address is added.
                const char* at = reinterpret_cast<const char*>(info->dlpi_addr + header.p_vaddr);
                const char* end = at + header.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    // Copied out rather than read through a cast pointer, which would need the
                    // data to be aligned for the struct.
                    std::memcpy(&note, at, sizeof note);
                    const char* name = at + sizeof note;
                    // Name and content are each padded to four bytes. After the header, a name of
                    // 4 and content of 20 bytes put the next note 24 bytes further on, and content
                    // of 18 would do the same.
                    const char* desc = name + ((note.n_namesz + 3) & ~3u);
                    const char* next = desc + ((note.n_descsz + 3) & ~3u);
                    // A note that claims to reach past its segment ends the walk of that segment
                    // before its content is read.
                    if (next > end) break;
                    // The length of 4 counts the terminating zero of "GNU", which the comparison
                    // covers as well.
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
                        std::memcmp(name, "GNU", 4) == 0) {
                        auto& text = *static_cast<std::string*>(out);
                        for (std::uint32_t b = 0; b < note.n_descsz; ++b) {
                            char hex[3];
                            // The cast to unsigned keeps bytes of 0x80 and above at two digits; a
                            // negative value would print with leading f digits and be cut short by
                            // the buffer.
                            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(desc[b]));
                            text += hex;
                        }
                        return 1;
                    }
                    at = next;
                }
            }
            // The first object is the program itself: the libraries' notes are not its own.
            return 1;
        },
        &id);
    return id;
}

// What has been drawn in this run: the samples of each picture, and the texels of each picture in
// each colour. A boot asks for the same few dozen icons every time (and a test run boots again and
// again); the first asking draws them, or copies them from the data folder, where an earlier run of
// this build kept them. Pictures in colours beyond the cap are drawn each time rather than kept.
class DrawnCache {
public:
    static constexpr std::size_t kMaxColoured = 512;

    static DrawnCache& Instance() {
        // Created on first use and not deleted, so a texture read late in the program's shutdown
        // still finds it.
        static DrawnCache* cache = new DrawnCache();
        return *cache;
    }

    // Takes the cheapest way that works: texels from this run, then texels from the data folder,
    // then colouring samples already taken, and only then sampling the shape. The result is shared
    // and constant, so callers copy it if they want to change it.
    std::shared_ptr<const std::vector<Color32>> Texels(std::string_view asked, Color color, bool timed) {
        // Unknown names become "circle" before the key is made, so they share one entry, and
        // sampled_ cannot grow past two entries for each known shape.
        const std::string shape(DrawnIcons::IsKnownShape(asked) ? asked : "circle");
        // The colour is keyed by its bits, so only exactly equal channels match and the comparison
        // stays well ordered even for values that are not numbers. 0.0 and -0.0 count as
        // different, which costs no more than a second drawing.
        const KeptIcons::Key key{
            shape,
            timed,
            {std::bit_cast<std::uint32_t>(color.r), std::bit_cast<std::uint32_t>(color.g),
             std::bit_cast<std::uint32_t>(color.b), std::bit_cast<std::uint32_t>(color.a)}};
        std::shared_ptr<const Inks> inks;
        {
            const std::lock_guard lock(mutex_);
            // This pointer is good only while the lock is held, since another call may replace
            // kept_ when the folder changes.
            KeptIcons* kept = KeptHere();
            if (const auto found = coloured_.find(key); found != coloured_.end()) {
                // Drawn for another data folder of this run: this folder keeps it too.
                if (kept != nullptr) kept->Keep(key, found->second);
                return found->second;
            }
            if (kept != nullptr)
                if (auto texels = kept->Find(key)) {
                    ++copied_;
                    // At the cap the texels are still returned, only not remembered.
                    if (coloured_.size() >= kMaxColoured) return texels;
                    return coloured_.try_emplace(key, std::move(texels)).first->second;
                }
            if (const auto found = sampled_.find({shape, timed}); found != sampled_.end())
                inks = found->second;
        }
        // Drawing goes on without the lock so that other icons need not wait. The parts are needed
        // even when the samples are known, because the palette takes its colours from them.
        const std::vector<Part> parts = Picture(shape, color);
        const std::vector<Part> badge = timed ? ClockBadge() : std::vector<Part>();
        if (!inks) {
            inks = std::make_shared<const Inks>(Sample(parts, badge));
            const std::lock_guard lock(mutex_);
            // Two threads may have sampled the same picture meanwhile. The first to arrive is kept
            // and the other takes over its result; both count as work done.
            inks = sampled_.try_emplace({shape, timed}, inks).first->second;
            ++samplings_;
        }
        // The order mirrors the Ink values: clear, outline, the picture's parts, then the badge's.
        // Sample numbered its inks in the same order, so a change here needs one there.
        std::vector<Color> palette{Color(0, 0, 0, 0), Darker(color, 0.45f)};
        for (const std::vector<Part>* list : {&parts, &badge})
            for (const Part& part : *list)
                palette.push_back(part.color);
        auto texels = std::make_shared<const std::vector<Color32>>(Colour(*inks, palette));
        const std::lock_guard lock(mutex_);
        ++colourings_;
        // Asked for again rather than reused from above, because the lock was released in between
        // and the data folder may have changed.
        if (KeptIcons* kept = KeptHere()) kept->Keep(key, texels);
        if (coloured_.size() >= kMaxColoured) return texels;
        return coloured_.try_emplace(key, texels).first->second;
    }

    DrawnIcons::Work Done() {
        const std::lock_guard lock(mutex_);
        return {samplings_, colourings_, copied_};
    }

private:
    // The kept icons of the data folder open now, read again at each opening of the player's store
    // (each start of the game in this process); none without a data folder (or where it does not
    // exist) or a build id.
    KeptIcons* KeptHere() {
        // Call with mutex_ held: this both reads and replaces kept_, and it does not lock by
        // itself.
        const std::string& folder = Engine::Application::persistentDataPath();
        const std::uint64_t generation = Engine::PlayerPrefs::Generation();
        if (folder != keptFolder_ || generation != keptGeneration_) {
            // Folder and generation are noted even if nothing can be opened, so a folder that does
            // not exist is not looked up again until one of the two changes.
            keptFolder_ = folder;
            keptGeneration_ = generation;
            kept_.reset();
            std::error_code error;
            // The overload with an error code reports a failing lookup as false instead of
            // throwing.
            if (!folder.empty() && !Version().empty() && std::filesystem::is_directory(folder, error))
                kept_ = std::make_unique<KeptIcons>(folder, Version(), DrawnIcons::kSize * DrawnIcons::kSize);
        }
        return kept_.get();
    }

    static const std::string& Version() {
        // Computed once, as the program's build id cannot change while it runs.
        static const std::string version = DrawnIcons::KeptVersion();
        return version;
    }

    std::mutex mutex_;
    // Samples by shape and badge, without the colour; this is what lets a second colour of a shape
    // skip Sample.
    std::map<std::pair<std::string, bool>, std::shared_ptr<const Inks>> sampled_;
    std::map<KeptIcons::Key, std::shared_ptr<const std::vector<Color32>>> coloured_;
    std::size_t samplings_ = 0;
    std::size_t colourings_ = 0;
    std::size_t copied_ = 0;
    std::string keptFolder_;
    std::uint64_t keptGeneration_ = 0;
    std::unique_ptr<KeptIcons> kept_;
};

} // namespace

const std::vector<std::string>& DrawnIcons::Shapes() {
    // The names IsKnownShape accepts. Apart from "circle", each has its branch in Picture, and a
    // branch whose name is missing here is not reached through the cache.
    static const std::vector<std::string> shapes{
        "circle",    "coin",    "star",  "heart", "rocket", "bomb",  "gem",    "hammer", "row",      "column",
        "lightning", "shuffle", "noads", "clock", "energy", "wheel", "trophy", "ticket", "mountain", "flag",
        "swords",    "chest",   "pin",   "medal", "die",    "gift",  "team",   "podium", "lives"};
    return shapes;
}

bool DrawnIcons::IsKnownShape(std::string_view shape) {
    const auto& shapes = Shapes();
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

std::shared_ptr<Engine::Sprite> DrawnIcons::Draw(const std::string& name, std::string_view shape, Color color,
                                                 bool timed) {
    // Each sprite has a texture of its own, so nothing a holder does to one reaches another.
    // Drawn when first shown: a start makes dozens of icons that no screen of it shows.
    auto texture = std::make_shared<Engine::Texture2D>(kSize, kSize);
    // The shape is captured as a string of its own because the caller's view may be gone by the
    // time the texture is read. The function returns a copy of the cached texels, so the texture
    // owns its pixels.
    texture->FillOnFirstRead([shape = std::string(shape), color, timed] {
        return *DrawnCache::Instance().Texels(shape, color, timed);
    });
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, kSize, kSize), {0.5f, 0.5f}, 100.0f);
    sprite->SetName(name);
    return sprite;
}

std::string DrawnIcons::KeptVersion() {
    const std::string build = ProgramBuildId();
    // An empty version tells DrawnCache to keep nothing on disk. Otherwise a change in either the
    // pictures' number or the build gives a different version.
    return build.empty() ? std::string()
                         : "pictures " + std::to_string(kPicturesVersion) + ", build " + build;
}

DrawnIcons::Work DrawnIcons::WorkDone() {
    return DrawnCache::Instance().Done();
}

} // namespace Client::InventoryItems
