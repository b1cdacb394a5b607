#pragma once

#include <span>

#include <glm/glm.hpp>

namespace engine {

// A view from `eye` towards `look` (up +y), as the Camera component draws it.
struct ViewPose {
  glm::vec3 eye{0.0f};
  glm::vec3 look{0.0f, 0.0f, 1.0f};
  // Vertical field of view, degrees; width / height.
  float fieldOfView = 60.0f;
  float aspect = 16.0f / 9.0f;
  float nearClip = 0.3f;
};

// The tangent of half the vertical angle a view is drawn with. On a screen narrower than square (an
// upright phone) the angle widens, so the view still reaches about as far to the sides as a square
// screen's would instead of showing a slot of the yard; it stops at 100 degrees from top to bottom.
float drawnHalfHeightTangent(float fieldOfView, float aspect);

// True when every point lies in front of the near plane and inside the picture, `margin` (a share of the
// half width and half height) away from its edges.
bool allInView(const ViewPose& view, std::span<const glm::vec3> points, float margin = 0.0f);

// How much of the picture the points span: the larger of their projected width and height over the
// picture's, capped at 1; what lies behind the near plane is clipped away (0 when all of it does).
float viewShare(const ViewPose& view, std::span<const glm::vec3> points);

// The eight corners of the box [min, max] in the frame of `localToWorld`.
void boxCorners(const glm::mat4& localToWorld, glm::vec3 min, glm::vec3 max, glm::vec3 (&out)[8]);

}  // namespace engine
