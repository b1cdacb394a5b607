#include "desktop/gl/ViewCulling.h"

namespace desktop {

bool outsideView(const glm::mat4& clipFromLocal, const glm::vec3& min, const glm::vec3& max) {
  // Bits of the planes each corner is beyond: -x +x -y +y -z +z (in clip space, against w).
  unsigned beyondAll = 0x3f;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
    const glm::vec4 c = clipFromLocal * glm::vec4(p, 1.0f);
    unsigned beyond = 0;
    if (c.x < -c.w) beyond |= 1;
    if (c.x > c.w) beyond |= 2;
    if (c.y < -c.w) beyond |= 4;
    if (c.y > c.w) beyond |= 8;
    if (c.z < -c.w) beyond |= 16;
    if (c.z > c.w) beyond |= 32;
    beyondAll &= beyond;
    if (!beyondAll) return false;
  }
  return true;
}

}  // namespace desktop
