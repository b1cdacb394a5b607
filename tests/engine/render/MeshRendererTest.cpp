/*
 * Checks that a renderer's material accessors hand out its own copies while untouched renderers
 * keep the shared objects. The fixture gives two renderers the same two materials, so a write that
 * reached a shared material would show up through the other renderer. Calling materials() or
 * material() swaps the copies into sharedMaterials, so the order of reads and writes to that list
 * matters in the tests. The last test covers the named floats of a material and its clone without
 * a scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::Material;
using engine::MeshRenderer;

class MeshRendererTest : public testing_support::SceneTest {
 protected:
  void SetUp() override {
    body = std::make_shared<Material>("Body", glm::vec4(0.2f, 0.4f, 0.9f, 1.0f));
    dirt = std::make_shared<Material>("Dirt", glm::vec4(0.4f, 0.3f, 0.2f, 1.0f), engine::ShaderKind::Transparent);
    // Differs from the 0 that an unset float reads as, so finding 0.25 again later proves the
    // original kept its entry.
    dirt->setFloat("_Glow", 0.25f);
    open([&](engine::Scene& s) {
      a = &s.createObject("DoorA").addComponent<MeshRenderer>(std::vector{body, dirt});
      b = &s.createObject("DoorB").addComponent<MeshRenderer>(std::vector{body, dirt});
    });
  }
  std::shared_ptr<Material> body, dirt;
  MeshRenderer* a = nullptr;
  MeshRenderer* b = nullptr;
};

TEST_F(MeshRendererTest, OwnCopiesNeverLeakToOtherRenderers) {
  // The first materials() call makes the copies, and holding the pointer lets the next two lines
  // edit the copy in slot 1 directly.
  auto aDirt = a->materials().at(1);
  aDirt->color.a = 0.3f;
  aDirt->setFloat("_Glow", 2.0f);

  EXPECT_NE(aDirt, dirt);
  EXPECT_EQ(aDirt->name, "Dirt (Instance)");
  EXPECT_EQ(aDirt->shader, engine::ShaderKind::Transparent);
  EXPECT_FLOAT_EQ(dirt->color.a, 1.0f);
  EXPECT_FLOAT_EQ(dirt->getFloat("_Glow"), 0.25f);
  // The other renderer still draws the shared material; its own copy starts from the shared values.
  EXPECT_EQ(b->sharedMaterials.at(1), dirt);
  EXPECT_FLOAT_EQ(b->materials().at(1)->color.a, 1.0f);
  EXPECT_NE(b->materials().at(1), aDirt);
  // The renderer draws its copy from now on, and asking again hands out the same copy.
  EXPECT_EQ(a->sharedMaterials.at(1), aDirt);
  EXPECT_EQ(a->materials().at(1), aDirt);
  EXPECT_FLOAT_EQ(a->materials().at(1)->color.a, 0.3f);
  // material() is slot 0 of the same set of copies, so mixing the two accessors does not create a
  // second copy.
  EXPECT_EQ(a->material(), a->materials().at(0));
}

TEST_F(MeshRendererTest, ReassignedSlotIsCopiedAgain) {
  auto first = a->materials().at(1);
  auto replacement = std::make_shared<Material>("Mud");
  // Writing to the slot replaces the copy made above with a shared material, which the next
  // materials() call has to notice and copy.
  a->sharedMaterials[1] = replacement;
  auto second = a->materials().at(1);
  EXPECT_NE(second, replacement);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->name, "Mud (Instance)");
  // A slot list emptied and refilled never mistakes a new material for an old copy.
  a->sharedMaterials.clear();
  // Drops the test's hold on the old copies, so "Fresh" may be allocated at an address one of them
  // had. A renderer that recognised its copies by bare address could then return "Fresh" uncopied,
  // and the name would lack " (Instance)".
  first.reset();
  second.reset();
  a->sharedMaterials = {std::make_shared<Material>("Fresh")};
  EXPECT_EQ(a->material()->name, "Fresh (Instance)");
}

TEST_F(MeshRendererTest, EmptyRendererHasNoMaterial) {
  MeshRenderer& empty = engine().scenes().activeScene()->createObject("Empty").addComponent<MeshRenderer>();
  EXPECT_EQ(empty.material(), nullptr);
  EXPECT_EQ(empty.sharedMaterial(), nullptr);
  EXPECT_TRUE(empty.materials().empty());
}

TEST(Material, NamedFloats) {
  Material m("M");
  EXPECT_FALSE(m.hasFloat("_Cutoff"));
  // A missing float reads as 0, so hasFloat() is the way to tell it from one set to 0.
  EXPECT_FLOAT_EQ(m.getFloat("_Cutoff"), 0.0f);
  m.setFloat("_Cutoff", 0.5f);
  EXPECT_TRUE(m.hasFloat("_Cutoff"));
  EXPECT_FLOAT_EQ(m.getFloat("_Cutoff"), 0.5f);
  // The clone has its own float table: writing 0.9 to it leaves 0.5 in m.
  auto copy = m.clone();
  copy->setFloat("_Cutoff", 0.9f);
  EXPECT_FLOAT_EQ(m.getFloat("_Cutoff"), 0.5f);
}

}  // namespace
