// Built only with the desktop front end, which turns mesh descriptions into triangles.
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "desktop/gl/MeshBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "game/content/ContentLoader.h"
#include "game/scenes/GunModel.h"
#include "game/scenes/PlayerFigure.h"
#include "game/scenes/VehicleBuilder.h"
#include "game/scenes/YardBuilder.h"
#include "game/washing/ParentObjectController.h"
#include "tests/support/SceneTest.h"

namespace {

using engine::GameObject;

// What is wrong with a mesh as a solid: open edges, faces wound against their normals, or a negative
// volume (inside out). Empty when it is a closed, outward-facing surface.
std::string solidFaults(const desktop::MeshData& data) {
  // Vertices at one place are one corner, whichever face they belong to.
  auto key = [](glm::vec3 p) {
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  std::map<std::tuple<long, long, long>, int> ids;
  auto id = [&](uint32_t v) { return ids.emplace(key(data.vertices[v].position), static_cast<int>(ids.size())).first->second; };
  std::map<std::pair<int, int>, int> edges;
  double volume = 0.0;
  int against = 0;
  for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const uint32_t t[3] = {data.indices[i], data.indices[i + 1], data.indices[i + 2]};
    const glm::vec3 a = data.vertices[t[0]].position, b = data.vertices[t[1]].position, c = data.vertices[t[2]].position;
    const glm::vec3 face = glm::cross(b - a, c - a);
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    for (uint32_t v : t) {
      if (glm::dot(face, data.vertices[v].normal) < 0.0f) ++against;
    }
    const int k[3] = {id(t[0]), id(t[1]), id(t[2])};
    for (int e = 0; e < 3; ++e) {
      if (k[e] != k[(e + 1) % 3]) ++edges[{k[e], k[(e + 1) % 3]}];
    }
  }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (count != 1 || back == edges.end() || back->second != 1) ++open;
  }
  std::string faults;
  if (open > 0) faults += std::to_string(open) + " open edges; ";
  if (against > 0) faults += std::to_string(against) + " corners whose normal faces away from their face; ";
  if (!(volume > 0.0)) faults += "inside out; ";
  return faults;
}

class GeneratedModels : public testing_support::SceneTest {
 protected:
  static void SetUpTestSuite() {
    const auto file = std::filesystem::path(WASHDAY_TEST_DATA "/../../content/game.json").lexically_normal();
    content_ = new ContentResult(loadContentFile(file));
  }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  const GameContent& content() const { return content_->value(); }

  // Every mesh under `owner` (itself included) is a closed outward solid and, with a box collider on the
  // owner, lies inside that box in the owner's frame.
  void checkModels(GameObject& owner, const std::string& what) {
    const auto* box = dynamic_cast<const engine::BoxCollider*>(owner.getComponent<engine::Collider>());
    const glm::mat4 toOwner = glm::inverse(owner.transform().localToWorld());
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (const auto* filter = o.getComponent<engine::MeshFilter>()) {
        const desktop::MeshData data = desktop::buildMesh(filter->mesh);
        EXPECT_EQ(solidFaults(data), "") << what << ": " << o.name();
        if (box) {
          const glm::mat4 toLocal = toOwner * o.transform().localToWorld();
          float worst = 0.0f;
          for (const auto& v : data.vertices) {
            const glm::vec3 out = glm::abs(glm::vec3(toLocal * glm::vec4(v.position, 1.0f)) - box->center()) -
                                  0.5f * box->size();
            worst = std::max({worst, out.x, out.y, out.z});
          }
          EXPECT_LE(worst, 1e-3f) << what << ": " << o.name() << " pokes out of its part's collider by " << worst << " m";
        }
      }
      for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (GameObject* c = o.child(i)) visit(*c);
      }
    };
    visit(owner);
  }

  static ContentResult* content_;
};

ContentResult* GeneratedModels::content_ = nullptr;

// Each dirty part's own mesh and its trim stay inside the part's collider, in the part's frame: the dirt
// mask is laid over that box, so nothing may lie outside it.
TEST_F(GeneratedModels, EveryVehiclePartIsAClosedSolidInsideItsCollider) {
  ASSERT_TRUE(content_->ok());
  for (const VehicleDef& type : content().vehicleTypes) {
    GameObject* root = nullptr;
    open([&](engine::Scene& s) {
      VehiclePlacement placement;
      placement.name = type.name;
      placement.yawDegrees = 30.0f;
      root = &buildVehicle(s, type, placement).gameObject();
    });
    for (const PartDef& part : type.parts) {
      GameObject* object = root->findChild(part.name);
      ASSERT_NE(object, nullptr) << type.name << "." << part.name;
      checkModels(*object, type.name);
    }
  }
}

TEST_F(GeneratedModels, EveryYardPropIsAClosedSolidInsideItsBox) {
  ASSERT_TRUE(content_->ok());
  for (const LevelDef& level : content().levels) {
    GameObject* yard = nullptr;
    open([&](engine::Scene& s) {
      yard = &s.createObject("Yard");
      buildYard(s, *yard, level);
    });
    for (const PropDef& prop : level.props) {
      GameObject* object = yard->findChild(prop.name);
      ASSERT_NE(object, nullptr) << level.name << ": " << prop.name;
      if (prop.shape == PartShape::Box && prop.solid) {
        ASSERT_NE(object->getComponent<engine::BoxCollider>(), nullptr) << prop.name;
      }
      checkModels(*object, level.name);
    }
  }
}

TEST_F(GeneratedModels, ThePlayerFigureIsMadeOfClosedSolids) {
  GameObject* figure = nullptr;
  open([&](engine::Scene& s) { figure = &buildPlayerFigure(s, s.createObject("Player"), "Figure", glm::vec4(1.0f)); });
  checkModels(*figure, "figure");
}

// The washer gun in the hand and on the store's stand: closed solids, and a real gun's parts rather
// than one box.
TEST_F(GeneratedModels, TheWasherGunIsMadeOfClosedSolids) {
  for (const glm::vec3 size : {glm::vec3(0.12f, 0.16f, 0.55f), glm::vec3(0.32f, 0.4f, 1.3f)}) {
    GameObject* gun = nullptr;
    open([&](engine::Scene& s) {
      gun = &s.createObject("Gun");
      addGunModel(s, *gun, size, {0.9f, 0.5f, 0.1f, 1.0f});
    });
    checkModels(*gun, "gun");
    for (const char* part : {"Housing", "Grip", "Trigger", "Lance", "Nozzle"}) {
      EXPECT_NE(gun->findChild(std::string("Gun") + part), nullptr) << part;
    }
  }
}

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
