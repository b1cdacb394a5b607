// Built only with the desktop front end (a build without it has none of this to test).
#ifdef WASHDAY_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <ostream>

#include <glm/glm.hpp>

#include "desktop/gl/MeshBuilder.h"

namespace {

using engine::Mesh;
using engine::MeshShape;

// One row of the parameter table: the name labels the test and its failure output, and the mesh is
// what gets built.
struct ShapeCase {
  const char* name;
  Mesh mesh;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ShapeCase; without it a failing case would be shown as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshBuilderTest : public testing::TestWithParam<ShapeCase> {};

// Every shape fills its size exactly, has unit normals, and (all of them being convex) every face and every
// normal points away from the centre, so culling and lighting see the outside.
TEST_P(MeshBuilderTest, FillsSizeAndFacesOutward) {
  const Mesh& mesh = GetParam().mesh;
  // Indexed by the numeric value of MeshDetail. The comparisons after the loop read slot 0 as Fine
  // and slot 1 as Coarse, so reordering that enum would swap their meaning.
  std::size_t triangles[2] = {};
  for (const desktop::MeshDetail detail : {desktop::MeshDetail::Fine, desktop::MeshDetail::Coarse}) {
    SCOPED_TRACE(detail == desktop::MeshDetail::Fine ? "fine" : "coarse");
    const desktop::MeshData data = desktop::buildMesh(mesh, detail);
    triangles[static_cast<int>(detail)] = data.indices.size() / 3;
    ASSERT_FALSE(data.indices.empty());
    ASSERT_EQ(data.indices.size() % 3, 0u);

    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : data.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    glm::vec3 want = mesh.size;
    if (mesh.shape == MeshShape::Plane) want.y = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      // Size and position are checked apart. A box 2 wide must run from -1 to 1: the difference
      // gives 2 and the sum gives 0, while one running from 0 to 2 would pass here and fail on the
      // sum.
      EXPECT_NEAR(hi[axis] - lo[axis], want[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(hi[axis] + lo[axis], 0.0f, 1e-4f) << "axis " << axis;
    }

    int inward = 0;
    for (std::size_t i = 0; i < data.indices.size(); i += 3) {
      const glm::vec3 a = data.vertices[data.indices[i]].position;
      const glm::vec3 b = data.vertices[data.indices[i + 1]].position;
      const glm::vec3 c = data.vertices[data.indices[i + 2]].position;
      // The cross product follows the winding order, so swapping two indices turns it round. Its
      // length is twice the triangle's area, which makes zero a collapsed triangle.
      const glm::vec3 face = glm::cross(b - a, c - a);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
      const glm::vec3 centroid = (a + b + c) / 3.0f;
      // A plane lies through the origin, so its centroids are at right angles to its normal and
      // could not tell up from down. It is measured against +y instead.
      const glm::vec3 outward = mesh.shape == MeshShape::Plane ? glm::vec3(0, 1, 0) : centroid;
      if (glm::dot(face, outward) <= 0.0f) ++inward;
      for (std::size_t k = 0; k < 3; ++k) {
        const auto& v = data.vertices[data.indices[i + k]];
        // Normals get a small allowance for rounding, while faces must be strictly outward. Both
        // kinds share one counter, so a single bad triangle can add up to four.
        if (glm::dot(v.normal, mesh.shape == MeshShape::Plane ? glm::vec3(0, 1, 0) : v.position) < -1e-5f) ++inward;
      }
    }
    EXPECT_EQ(inward, 0);
  }
  // Coarse cuts rounded edges in fewer faces, never more.
  EXPECT_LE(triangles[1], triangles[0]);
  if (mesh.shape == MeshShape::RoundedBox) {
    EXPECT_LT(triangles[1], triangles[0]);
  }
}

// Most sizes differ between axes, so swapped dimensions show up. TooFewSegments asks for 1 and
// must still fill its 1x1x1 size. The names become test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBuilderTest,
    testing::Values(ShapeCase{"Box", {MeshShape::Box, {2.0f, 1.0f, 4.0f}, 24}},
                    ShapeCase{"Cylinder", {MeshShape::Cylinder, {0.5f, 2.0f, 0.5f}, 16}},
                    ShapeCase{"Ellipsoid", {MeshShape::Sphere, {1.0f, 0.6f, 2.0f}, 20}},
                    ShapeCase{"Wheel", {MeshShape::Wheel, {0.3f, 0.8f, 0.8f}, 24}},
                    ShapeCase{"Capsule", {MeshShape::Capsule, {0.6f, 1.8f, 0.6f}, 16}},
                    ShapeCase{"Cone", {MeshShape::Cone, {1.0f, 1.5f, 1.0f}, 12}},
                    ShapeCase{"Plane", {MeshShape::Plane, {30.0f, 0.0f, 20.0f}, 24}},
                    ShapeCase{"RoundedBox", {MeshShape::RoundedBox, {2.0f, 0.5f, 4.0f}, 24, 0.1f}},
                    ShapeCase{"TaperedCabin", {MeshShape::RoundedBox, {1.5f, 0.6f, 2.0f}, 24, 0.12f, {0.15f, 0.4f}}},
                    ShapeCase{"RidgedRoof", {MeshShape::RoundedBox, {7.0f, 1.4f, 5.0f}, 24, 0.05f, {0.0f, 0.95f}}},
                    ShapeCase{"TooFewSegments", {MeshShape::Cylinder, {1.0f, 1.0f, 1.0f}, 1}},
                    ShapeCase{"OddSegments", {MeshShape::Sphere, {1.0f, 1.0f, 1.0f}, 13}}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace

#endif  // WASHDAY_HAVE_DESKTOP
