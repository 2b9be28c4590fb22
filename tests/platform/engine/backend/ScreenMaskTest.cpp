// Masking by cutting geometry: what is left inside or outside a mask, sampled point by point, and
// the colours and texture coordinates along the cuts.

#include "platform/engine/backend/ScreenMask.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Mesh.h"
#include "platform/engine/render/MeshFilter.h"
#include "platform/engine/render/MeshMask.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace ScreenMaskTest {

namespace {

using namespace Engine;

// A 10 x 10 square at (0, 0), white at x 0 and black at x 10, u running with x.
DrawCommand Square() {
    DrawCommand cmd;
    const Vector2 p[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    for (const Vector2 at : p) {
        const float shade = 1.0f - at.x / 10.0f;
        cmd.vertices.push_back({at, Color(shade, shade, shade, 1.0f), {at.x / 10.0f, at.y / 10.0f}});
    }
    cmd.indices = {0, 1, 2, 0, 2, 3};
    return cmd;
}

void AddRect(ScreenMask& mask, Vector2 lo, Vector2 hi) {
    mask.AddTriangle(lo, {lo.x, hi.y}, hi);
    mask.AddTriangle(hi, {hi.x, lo.y}, lo); // the other winding: either is taken
}

float Side(Vector2 p, Vector2 u, Vector2 v) {
    return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
}

// Whether a triangle of the command holds the point, its edges included (a point on a cut lies
// on two triangles' edges).
bool Covered(const DrawCommand& cmd, Vector2 p) {
    for (std::size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
        const auto at = [&](std::size_t k) {
            return cmd.vertices[static_cast<std::size_t>(cmd.indices[i + k])].position;
        };
        const float d1 = Side(p, at(0), at(1));
        const float d2 = Side(p, at(1), at(2));
        const float d3 = Side(p, at(2), at(0));
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

float Area(const DrawCommand& cmd) {
    float twice = 0.0f;
    for (std::size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
        const auto at = [&](std::size_t k) {
            return cmd.vertices[static_cast<std::size_t>(cmd.indices[i + k])].position;
        };
        twice += std::abs(Side(at(2), at(0), at(1)));
    }
    return twice / 2.0f;
}

TEST(ScreenMaskTest, WhatIsLeftCoversEachPointOnceWhereTheInteractionShowsItAndNowhereElse) {
    const struct {
        const char* name;
        std::vector<std::pair<Vector2, Vector2>> rects;
    } masks[] = {
        {"none", {}},
        {"apart", {{{20, 20}, {30, 30}}}},
        {"right half and beyond", {{{5, -5}, {15, 15}}}},
        {"a hole in the middle", {{{3, 3}, {7, 7}}}},
        {"two strips meeting", {{{0, 0}, {10, 2}}, {{0, 2}, {10, 4}}}},
        {"all of it", {{{-1, -1}, {11, 11}}}},
    };
    for (const auto& m : masks) {
        ScreenMask mask;
        for (const auto& [lo, hi] : m.rects)
            AddRect(mask, lo, hi);
        for (const auto interaction :
             {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask}) {
            const bool inside = interaction == SpriteMaskInteraction::VisibleInsideMask;
            SCOPED_TRACE(testing::Message() << m.name << (inside ? ", inside" : ", outside"));
            DrawCommand cmd = Square();
            mask.Apply(cmd, interaction);
            // Every sample (off the masks' edges) is covered where it should show and only there,
            // and the area drawn is the area that shows: no gap, no piece drawn twice.
            float shown = 0.0f;
            for (const auto& [lo, hi] : m.rects)
                shown += std::max(0.0f, std::min(hi.x, 10.0f) - std::max(lo.x, 0.0f)) *
                         std::max(0.0f, std::min(hi.y, 10.0f) - std::max(lo.y, 0.0f));
            if (!inside) shown = 100.0f - shown;
            EXPECT_NEAR(Area(cmd), shown, 1e-3f);
            for (int j = 0; j < 20; ++j) {
                for (int i = 0; i < 20; ++i) {
                    const Vector2 p{0.3f + 0.5f * static_cast<float>(i), 0.2f + 0.5f * static_cast<float>(j)};
                    const bool masked = std::ranges::any_of(m.rects, [&](const auto& r) {
                        return p.x > r.first.x && p.x < r.second.x && p.y > r.first.y && p.y < r.second.y;
                    });
                    ASSERT_EQ(Covered(cmd, p), masked == inside) << p.x << "," << p.y;
                }
            }
        }
    }
}

TEST(ScreenMaskTest, CutsCarryTheColourAndTextureCoordinatesOfWhereTheyLie) {
    ScreenMask mask;
    AddRect(mask, {5, -5}, {15, 15});
    for (const auto interaction :
         {SpriteMaskInteraction::VisibleInsideMask, SpriteMaskInteraction::VisibleOutsideMask}) {
        DrawCommand cmd = Square();
        mask.Apply(cmd, interaction);
        ASSERT_FALSE(cmd.vertices.empty());
        for (const DrawVertex& v : cmd.vertices) {
            EXPECT_NEAR(v.uv.x, v.position.x / 10.0f, 1e-5f);
            EXPECT_NEAR(v.uv.y, v.position.y / 10.0f, 1e-5f);
            EXPECT_NEAR(v.color.r, 1.0f - v.position.x / 10.0f, 1e-5f);
            EXPECT_FLOAT_EQ(v.color.a, 1.0f);
        }
        const bool onCut =
            std::ranges::any_of(cmd.vertices, [](const DrawVertex& v) { return v.position.x == 5.0f; });
        EXPECT_TRUE(onCut);
    }
}

// Left exactly as they were, so that the back end draws them as before (SDL copies a textured
// rectangle made of two triangles as a rectangle, and samples a cut piece differently).
TEST(ScreenMaskTest, TextUnmaskedAndMerelyTouchedCommandsAreLeftAsTheyWere) {
    ScreenMask mask;
    AddRect(mask, {0, 0}, {10, 10});
    DrawCommand cmd = Square();
    mask.Apply(cmd, SpriteMaskInteraction::None);
    EXPECT_EQ(cmd.indices.size(), 6u);
    ScreenMask beside; // sharing the square's bottom edge, give or take a rounding
    AddRect(beside, {-5, -10}, {15, 0.0001f});
    DrawCommand touched = Square();
    beside.Apply(touched, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(touched.indices, Square().indices);
    ASSERT_EQ(touched.vertices.size(), 4u);
    EXPECT_EQ(touched.vertices[1].position, Square().vertices[1].position);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.lines = {"x"};
    mask.Apply(text, SpriteMaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(text.lines.size(), 1u);
}

// A world camera over two sprites of one cell, one masked and one not, and a mask mesh over the
// right half of both: the mask draws nothing, cuts the masked sprite only, and stops cutting
// when its object is switched off.
TEST(MeshMaskDrawTest, AMaskMeshCutsTheRenderersThatMeetMasksAndDrawsNothing) {
    Player player;
    Screen::SetResolution(100, 100);
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->SetOrthographicSize(5.0f);
    SpriteRenderer* sprites[2];
    for (int i = 0; i < 2; ++i) {
        sprites[i] = GameObject::Create(i == 0 ? "masked" : "plain")->AddComponent<SpriteRenderer>();
        sprites[i]->SetSprite(
            Sprite::Create(Texture2D::whiteTexture(), Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f));
    }
    GameObject* maskObject = GameObject::Create("mask");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, -1, 0}, {0, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    maskObject->AddComponent<MeshFilter>()->SetMesh(mesh);
    maskObject->AddComponent<MeshMask>();

    const auto find = [](const DrawList& list, const std::string& name) {
        return std::ranges::find(list.commands, name, &DrawCommand::source);
    };
    const float cell = 10.0f * 10.0f; // one unit is 10 pixels at this size
    const struct {
        SpriteMaskInteraction interaction;
        bool maskOn;
        float maskedArea; // of one cell
    } cases[] = {
        {SpriteMaskInteraction::VisibleOutsideMask, true, 0.5f},
        {SpriteMaskInteraction::VisibleInsideMask, true, 0.5f},
        {SpriteMaskInteraction::None, true, 1.0f},
        {SpriteMaskInteraction::VisibleOutsideMask, false, 1.0f},
        {SpriteMaskInteraction::VisibleInsideMask, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.interaction) << " mask on " << c.maskOn);
        sprites[0]->SetMaskInteraction(c.interaction);
        maskObject->SetActive(c.maskOn);
        const DrawList list = DrawList::Build();
        EXPECT_EQ(find(list, "mask"), list.commands.end());
        const auto plain = find(list, "plain");
        ASSERT_NE(plain, list.commands.end());
        EXPECT_NEAR(Area(*plain), cell, 0.01f);
        const auto masked = find(list, "masked");
        if (c.maskedArea == 0.0f) {
            EXPECT_EQ(masked, list.commands.end()) << "nothing left is not drawn";
            continue;
        }
        ASSERT_NE(masked, list.commands.end());
        EXPECT_NEAR(Area(*masked), cell * c.maskedArea, 0.01f);
    }
}

} // namespace

} // namespace ScreenMaskTest
