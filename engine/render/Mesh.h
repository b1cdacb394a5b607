#pragma once

#include <glm/glm.hpp>

namespace engine {

// The procedural shapes a front end knows how to build.
enum class MeshShape {
  Box,       // size = full extents
  Cylinder,  // axis y; size.x / size.z diameters, size.y height
  Sphere,    // an ellipsoid filling size
  Wheel,     // a tyre with a hub, axis x; size.x width, size.y / size.z diameters
  Capsule,   // axis y; size.y full height including the caps
  Cone,      // axis y, base at the bottom, apex at the top
  Plane,     // in xz facing +y; size.x by size.z (size.y ignored)
  // A box with its edges rounded by `bevel` metres; `taper` narrows the top face (x, z fractions of the
  // bottom's width and length, up to 0.95), so one shape makes panels, cabins and ridged roofs.
  RoundedBox,
  // A wheel's tyre, axis x: rounded tread, side walls recessed towards the middle for a rim to sit in.
  Tyre,
  // A fence filling size: posts about every 2.5 m along its longer side, two rails between them.
  Fence,
};

// A mesh as data: a shape, its size and how finely curved shapes are divided. Centred on the origin.
struct Mesh {
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};
  // Segments around curved shapes. Usually 24.
  int segments = 24;
  // RoundedBox only: edge radius, metres, and top narrowing.
  float bevel = 0.0f;
  glm::vec2 taper{0.0f};

  bool operator==(const Mesh&) const = default;
};

}  // namespace engine
