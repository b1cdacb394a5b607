#include "desktop/gl/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "desktop/gl/ui/TextLayout.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenIndicator.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FireButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Utf8.h"

namespace desktop {
namespace {

const char* const kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The weights add up to 1, so white gives 1 and black 0; alpha plays no part.
float luminance(glm::vec4 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// A text's font size in window pixels, never below a readable minimum.
int pixelSize(const engine::Text& text, float scale) {
  return std::max(4, static_cast<int>(std::lround(text.fontSize * scale)));
}

TextCache::Align alignOf(const engine::Text& text) {
  return text.horizontalAlign == engine::HorizontalAlign::Left    ? TextCache::Align::Left
         : text.horizontalAlign == engine::HorizontalAlign::Right ? TextCache::Align::Right
                                                                  : TextCache::Align::Center;
}

Painter2D::Fill fillOf(engine::FillMethod m) {
  switch (m) {
    case engine::FillMethod::None: return Painter2D::Fill::None;
    case engine::FillMethod::Horizontal: return Painter2D::Fill::Horizontal;
    case engine::FillMethod::Vertical: return Painter2D::Fill::Vertical;
    case engine::FillMethod::Radial360: return Painter2D::Fill::Radial;
  }
  // Reached just by a value outside the listed cases, which then draws unfilled.
  return Painter2D::Fill::None;
}

// Sticks, knobs and fire buttons read as round controls.
bool isRound(const engine::GameObject& o) {
  if (o.getComponent<engine::Joystick>() || o.getComponent<engine::FireButton>()) return true;
  const engine::GameObject* parent = o.parent();
  if (!parent) return false;
  const auto* stick = parent->getComponent<engine::Joystick>();
  // A knob carries no component of its own to tell it by, so it is recognised as the rect its
  // parent's joystick names as handle.
  return stick && stick->handle.get() == o.getComponent<engine::UiRect>();
}

// The button whose look this image shows, if any.
const engine::Button* buttonFor(const engine::Image& image) {
  // A button may sit on this object yet target another image; then this one is drawn without tint
  // or button shape.
  if (const auto* b = image.gameObject().getComponent<engine::Button>(); b && b->targetImage() == &image) return b;
  return nullptr;
}

}  // namespace

// painter_ is declared before sprites_, so it is already constructed when handed over here; keep
// that member order.
UiRenderer::UiRenderer() : sprites_(painter_) {}

bool UiRenderer::init(std::string& error) {
  // When the painter fails the text cache is not started, so the error keeps the first reason.
  return painter_.init(error) && text_.init(kRegularFont, kBoldFont, error);
}

void UiRenderer::draw(engine::Engine& engine, glm::ivec2 screen, double seconds) {
  if (screen.x <= 0 || screen.y <= 0) return;
  painter_.begin(screen);
  input_ = &engine.input();
  shapes_ = engine.system<engine::SpriteShapes>();
  const engine::PlayerSettings* settings = engine::playerSettings(engine);
  // The UI zoom has grown every box already; the text grows the rest of the way inside its box.
  textScale_ = settings ? settings->textScale / engine.uiZoom() : 1.0f;
  highContrast_ = settings && settings->highContrast;
  reduceMotion_ = settings && settings->reduceMotion;
  // Markers sit under the UI, so panels and dialogs cover them.
  drawIndicators(engine, screen, seconds);
  for (const engine::UiElement& e : engine::collectUiElements(engine)) drawElement(e, seconds);
  text_.endFrame();
}

int UiRenderer::textPixels(const engine::Text& text, float canvasScale, glm::vec2 box) {
  const int own = pixelSize(text, canvasScale);
  const int wrap = text.wordWrap ? std::max(1, static_cast<int>(box.x)) : 0;
  return scaledTextSize(own, textScale_, box, [&](int px) {
    if (wrap == 0) return glm::ivec2(text_.measure(text.text, px, text.bold), text_.lineHeight(px, text.bold));
    // A size that fits only by breaking a word inside it does not fit.
    glm::ivec2 block = text_.get(text.text, px, text.bold, wrap, alignOf(text)).size;
    block.x = std::max(block.x, widestWord(text.text, [&](const std::string& word) {
                         return text_.measure(word, px, text.bold);
                       }));
    return block;
  });
}

void UiRenderer::drawElement(const engine::UiElement& e, double seconds) {
  engine::GameObject& o = e.rect->gameObject();
  const float scale = e.canvas->scaleFactor();
  const glm::vec2 min = e.area.min * scale;
  const glm::vec2 size = e.area.size() * scale;
  Painter2D::Style base;
  base.angle = e.rotationDegrees;
  base.pivot = e.pivotPoint * scale;

  if (const auto* image = o.getComponent<engine::Image>(); image && image->enabled()) {
    Painter2D::Style s = base;
    s.color = image->color;
    s.fill = fillOf(image->fillMethod);
    s.fillAmount = image->fillAmount();
    s.clockwise = image->fillClockwise;
    const glm::vec2 canvasSize = e.canvas->size() * scale;
    const bool fullScreen = size.x >= canvasSize.x - 1.0f && size.y >= canvasSize.y - 1.0f;
    s.radius = isRound(o) ? std::min(size.x, size.y) * 0.5f
               : fullScreen ? 0.0f
                            : std::min(14.0f * scale, 0.3f * std::min(size.x, size.y));
    // High contrast: what dims the screen behind a panel nearly hides it, so the panel stands out.
    if (highContrast_ && fullScreen && s.color.a > 0.0f && s.color.a < 1.0f) s.color.a = std::max(s.color.a, 0.88f);
    const engine::Button* button = buttonFor(*image);
    if (button) s.color *= button->tint();
    // A button that cannot be pressed also loses its colour, so it reads as off at a glance.
    if (button && !button->interactable()) s.color = glm::vec4(glm::mix(glm::vec3(s.color), glm::vec3(luminance(s.color)), 0.65f), s.color.a);
    const auto* fire = o.getComponent<engine::FireButton>();
    if (fire && fire->lit(input_)) {
      // Fire that is on darkens inside a bright ring, like a lit push button.
      const float grow = 5.0f * scale;
      Painter2D::Style ring = s;
      ring.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.7f * s.color.a);
      ring.ring = 4.0f * scale;
      ring.radius = s.radius + grow;
      painter_.draw(min - glm::vec2(grow), size + glm::vec2(2.0f * grow), ring);
      s.color = glm::vec4(glm::vec3(s.color) * 0.78f, s.color.a);
    }
    // The drawing the game registered for the sprite; an unknown or plain one draws the style's rect.
    const engine::SpriteShape* shape = shapes_ ? shapes_->find(image->sprite) : nullptr;
    if (shape && shape->kind == engine::ShapeKind::Plain) shape = nullptr;
    if (button && !shape) {
      // A casual, chunky button: a darker lip under the face that the face sinks onto when pressed.
      Painter2D::Style lip = s;
      lip.color = glm::vec4(glm::vec3(s.color) * 0.62f, s.color.a);
      const float depth = 5.0f * scale;
      painter_.draw(min + glm::vec2(0.0f, depth), size, lip);
      const glm::vec2 faceMin = min + glm::vec2(0.0f, button->pressed() ? depth * 0.6f : 0.0f);
      painter_.draw(faceMin, size, s);
      Painter2D::Style gloss = s;
      gloss.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.14f * s.color.a);
      painter_.draw(faceMin + glm::vec2(size.x * 0.04f, size.y * 0.08f), glm::vec2(size.x * 0.92f, size.y * 0.38f),
                    gloss);
    } else if (shape) {
      sprites_.draw(*shape, image->sprite, min, size, s);
    } else {
      painter_.draw(min, size, s);
    }
    // High contrast: a bright edge round every box, button and bar, so none leans on colour alone.
    if (highContrast_ && !fullScreen && s.color.a > 0.05f && size.x >= 8.0f && size.y >= 8.0f) {
      Painter2D::Style edge = s;
      edge.texture = 0;
      edge.fill = Painter2D::Fill::None;
      edge.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.95f);
      edge.ring = std::max(2.0f, 2.5f * scale);
      painter_.draw(min, size, edge);
    }
  }

  if (const auto* text = o.getComponent<engine::Text>(); text && text->enabled() && !text->text.empty()) {
    const int px = textPixels(*text, scale, size);
    const auto align = alignOf(*text);
    const int wrap = text->wordWrap ? std::max(1, static_cast<int>(size.x)) : 0;
    const TextCache::Texture tex = text_.get(text->text, px, text->bold, wrap, align);
    if (tex.id) {
      const glm::vec2 ts(tex.size);
      const glm::vec2 at = placeTextBlock(min, size, ts, text->horizontalAlign, text->verticalAlign);
      Painter2D::Style s = base;
      s.texture = tex.id;
      if (text->outline > 0.0f) {
        // The glyphs drawn around a ring of offsets in the rim's colour, then the text on top.
        const float r = text->outline * scale;
        s.color = glm::vec4(glm::vec3(text->outlineColor), text->outlineColor.a * text->color.a);
        for (int k = 0; k < 12; ++k) {
          const float angle = glm::two_pi<float>() * static_cast<float>(k) / 12.0f;
          painter_.draw(at + r * glm::vec2(std::cos(angle), std::sin(angle)), ts, s);
        }
      } else if (luminance(text->color) > 0.55f) {
        // Light text gets a soft drop shadow so it stays readable over the bright yard.
        s.color = glm::vec4(0.0f, 0.0f, 0.0f, (highContrast_ ? 0.8f : 0.35f) * text->color.a);
        painter_.draw(at + glm::vec2(0.0f, std::max(1.0f, 2.0f * scale)), ts, s);
      }
      s.color = text->color;
      painter_.draw(at, ts, s);
    }
  }

  if (const auto* field = o.getComponent<engine::InputField>(); field && field->isFocused()) {
    const engine::Text* shown = field->textComponent.get();
    const auto* rect = shown ? shown->gameObject().getComponent<engine::UiRect>() : nullptr;
    // The caret blinks about twice a second.
    if (shown && rect && std::fmod(seconds, 1.06) < 0.53) {
      const engine::CanvasRect r = rect->screenRect();
      const glm::vec2 rmin = r.min * scale, rsize = r.size() * scale;
      const int px = textPixels(*shown, scale, rsize);
      const std::string& all = field->text();
      const float before =
          static_cast<float>(text_.measure(all.substr(0, engine::utf8::offsetOf(all, field->caretPosition())), px, shown->bold));
      float width = static_cast<float>(text_.measure(all, px, shown->bold));
      // With nothing typed the caret stands before the hint rather than in the middle of it.
      const engine::Text* hint = field->placeholder.get();
      if (all.empty() && hint && hint->isActiveAndEnabled() && !hint->text.empty()) {
        const auto* hintRect = hint->gameObject().getComponent<engine::UiRect>();
        const glm::vec2 hintBox = hintRect ? hintRect->screenRect().size() * scale : rsize;
        width = static_cast<float>(text_.measure(hint->text, textPixels(*hint, scale, hintBox), hint->bold));
      }
      const float x = caretX(rmin.x, rsize.x, width, before, shown->horizontalAlign);
      const float h = static_cast<float>(text_.lineHeight(px, shown->bold));
      Painter2D::Style caret;
      caret.color = shown->color;
      painter_.draw(glm::vec2(x, rmin.y + (rsize.y - h) * 0.5f), glm::vec2(std::max(2.0f, 2.0f * scale), h), caret);
    }
  }
}

void UiRenderer::drawIndicators(engine::Engine& engine, glm::ivec2 screen, double seconds) {
  engine::Camera* camera = engine::Camera::main(engine);
  if (!camera) return;
  const float ui = static_cast<float>(screen.y) / 720.0f;
  const glm::vec2 px(screen);
  for (auto* marker : engine.findObjectsOfType<engine::OffscreenIndicator>()) {
    if (!marker->enabled()) continue;
    engine::GameObject* target = marker->target.get();
    if (!target || !target->activeInHierarchy()) continue;
    glm::vec3 vp = camera->worldToViewport(target->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f));
    const float margin = 0.06f;
    const bool onScreen = vp.z > 0.0f && vp.x > margin && vp.x < 1.0f - margin && vp.y > margin && vp.y < 1.0f - margin;
    if (onScreen) continue;
    glm::vec2 d(vp.x - 0.5f, vp.y - 0.5f);
    // Behind the camera the projection mirrors, so point the other way.
    if (vp.z <= 0.0f) d = -d;
    if (glm::length(d) < 1e-5f) d = glm::vec2(0.0f, -1.0f);
    // Onto the edge of the inset screen rectangle, in pixels with y down.
    const glm::vec2 s = glm::normalize(glm::vec2(d.x * px.x, -d.y * px.y));
    const glm::vec2 half = px * 0.5f - glm::vec2(46.0f * ui);
    const float t = std::min(half.x / std::max(std::abs(s.x), 1e-5f), half.y / std::max(std::abs(s.y), 1e-5f));
    const float bob = reduceMotion_ ? 0.0f : static_cast<float>(std::sin(seconds * 6.0)) * 4.0f * ui;
    const glm::vec2 at = px * 0.5f + s * (t + bob);
    const float r = 26.0f * ui;
    Painter2D::Style disc;
    disc.color = marker->color;
    disc.radius = r;
    painter_.draw(at - glm::vec2(r), glm::vec2(2.0f * r), disc);
    disc.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.95f);
    disc.ring = 3.0f * ui;
    painter_.draw(at - glm::vec2(r), glm::vec2(2.0f * r), disc);
    Painter2D::Style arrow;
    arrow.shape = Painter2D::Shape::Triangle;
    arrow.color = glm::vec4(1.0f);
    arrow.angle = glm::degrees(std::atan2(-s.x, -s.y));
    arrow.pivot = at;
    const glm::vec2 tri(22.0f * ui, 18.0f * ui);
    painter_.draw(at - tri * 0.5f, tri, arrow);
  }
}

}  // namespace desktop
