/*
 * Checks the store of named properties that a material carries next to its main colour and shader
 * id. Values go in by name or by id and come back through typed getters, or through FindValue,
 * which hands out the stored variant itself. The tests also fix what a reader gets for a property
 * that is absent or of another kind: a zero value, with a warning only in the second case.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

namespace {

using engine::Color;
using engine::Material;
using engine::PropertyId;
using engine::Vec4;

TEST(MaterialTest, PropertiesWrittenByNameReadBackByIdAndByName) {
    Material material("Ground");
    const PropertyId fade = PropertyId::Of("_Fade");
    material.SetFloat("_Fade", 0.25f);
    material.SetVector(PropertyId::Of("_StartPosition"), Vec4(1.0f, 2.0f, 3.0f, 0.0f));
    material.SetColor("_Tint", Color{1.0f, 0.0f, 0.0f, 0.5f});

    EXPECT_FLOAT_EQ(material.GetFloat(fade), 0.25f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Fade"), 0.25f);
    EXPECT_EQ(material.GetVector("_StartPosition"), Vec4(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_EQ(material.GetColor("_Tint"), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_TRUE(material.HasProperty("_StartPosition"));
    EXPECT_FALSE(material.HasProperty("_Blink"));
    // The failed lookup of "_Blink" above must not have added an entry.
    EXPECT_EQ(material.PropertyCount(), 3u);
}

TEST(MaterialTest, MissingPropertyReadsAsZeroWithoutComplaint) {
    engine::LogCapture capture;
    Material material("Ground");
    // An absent property is an ordinary case for readers, so the log has to stay empty.
    EXPECT_FLOAT_EQ(material.GetFloat("_Blink"), 0.0f);
    EXPECT_EQ(material.GetVector("_EndPosition"), Vec4(0.0f));
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST(MaterialTest, ReadingAPropertyAsTheWrongKindWarnsAndGivesTheDefault) {
    engine::LogCapture capture;
    Material material("Ground");
    material.SetFloat("_Fade", 1.0f);
    // The float 1 is not spread into a vector: a reader of the wrong kind gets zeros.
    EXPECT_EQ(material.GetVector("_Fade"), Vec4(0.0f));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "\"_Fade\" is a float, read as a vector"), 1);
    // Rewriting as another kind replaces it.
    material.SetVector("_Fade", Vec4(1.0f));
    EXPECT_EQ(material.GetVector("_Fade"), Vec4(1.0f));
}

TEST(MaterialTest, MainColourIsSeparateFromNamedColours) {
    Material material("Gate", Color{0.0f, 1.0f, 0.0f, 1.0f});
    // Even the name "_Color" is just another property, and writing it must not reach the main
    // colour. The overloads without a name are the only ones here that touch that one.
    material.SetColor("_Color", Color{0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(material.GetColor(), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    material.SetColor(Color{1.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(material.GetColor(), (Color{1.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(material.GetColor("_Color"), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST(MaterialTest, IdsOfDistinctNamesDiffer) {
    EXPECT_EQ(PropertyId::Of("_Fade"), PropertyId::Of("_Fade"));
    EXPECT_NE(PropertyId::Of("_Fade"), PropertyId::Of("_Blink"));
    EXPECT_NE(PropertyId::Of("_StartPosition"), PropertyId::Of("_EndPosition"));
}

TEST(MaterialTest, NamesTheLitShaderUnlessToldAndHandsRenderersValuesOfEveryKind) {
    Material plain("Plain");
    EXPECT_EQ(plain.ShaderId(), Material::kLitShader);
    Material ground("Ground", Color{}, "ground");
    EXPECT_EQ(ground.ShaderId(), "ground");

    ground.SetFloat("_Level", 0.5f);
    ground.SetColor("_Tint", Color{1.0f, 0.0f, 0.0f, 1.0f});
    ground.SetVector(PropertyId::Of("_Edge"), Vec4(1.0f));
    const Material::Value* level = ground.FindValue(PropertyId::Of("_Level"));
    // ASSERT ends the test here on null, before the next line reads through the pointer.
    ASSERT_NE(level, nullptr);
    // std::get throws when the variant holds another kind, so this checks the kind as well as the
    // number.
    EXPECT_EQ(std::get<float>(*level), 0.5f);
    // Colour and vector both hold four numbers but stay distinct alternatives, so a renderer can
    // tell them apart.
    EXPECT_TRUE(std::holds_alternative<Color>(*ground.FindValue(PropertyId::Of("_Tint"))));
    EXPECT_TRUE(std::holds_alternative<Vec4>(*ground.FindValue(PropertyId::Of("_Edge"))));
    EXPECT_EQ(ground.FindValue(PropertyId::Of("_Missing")), nullptr);
}

}  // namespace
