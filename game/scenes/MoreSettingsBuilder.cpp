/*
 * Builds the dialog of further settings, with its four pages of controls, play, sound and display,
 * and the button on the settings card that opens it. Builders create the widgets at their usual
 * places, bind the buttons by operation name to one MoreSettingsCard and store in it the texts and
 * bars it has to update. A second pass gives the widgets their places for compact screens, often
 * finding them again by object name, so names must agree between the two passes. The dialog, the
 * card script and the page layers must exist before the pages are filled.
 */
#include "game/scenes/MoreSettingsBuilder.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/settings/PlayerSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/frontend/MoreSettingsCard.h"
#include "game/scenes/MainMenuStyle.h"
#include "game/scenes/UiNames.h"
#include "game/scenes/UiWidgets.h"

using namespace menu_style;

namespace {

constexpr glm::vec2 kCardSize{1040.0f, 680.0f};
// Where a page's rows start, and the room they share, in card units from its top.
constexpr float kPageTop = 160.0f;
// Measured from the card's middle. rowLabel turns it into an offset from the left edge: 1040 / 2 -
// 500 = 20.
constexpr float kLabelX = -500.0f;

// On a phone upright the card is a column a finger wide per row; on its side (or with large text on a
// small window) it is low and wide. Both keep every control at least kRow units high and kGap apart.
constexpr glm::vec2 kNarrowCardSize{470.0f, 1100.0f};
constexpr glm::vec2 kLowCardSize{1180.0f, 540.0f};
constexpr float kRow = 70.0f;
constexpr float kGap = 12.0f;
// The distance from one row's top to the next on the compact cards, 70 + 12 = 82.
constexpr float kPitch = kRow + kGap;
// Where a page's rows start on either compact card.
constexpr float kNarrowPageTop = 236.0f;
constexpr float kLowPageTop = 100.0f;

using engine::Placement;

// Here x is measured from the middle of the page, while the two caption helpers below measure from
// its left edge.
Placement atTop(float x, float y, glm::vec2 size) { return Placement::fixed(kTop, {x, y}, size); }
// A caption on its own line above its control, across the narrow card.
Placement narrowCaption(float y) { return Placement::fixed({0.0f, 0.0f}, {15.0f, y}, {440.0f, 50.0f}); }
Placement lowCaption(float y, float width = 420.0f) { return Placement::fixed({0.0f, 0.0f}, {20.0f, y}, {width, kRow}); }

// The upright column serves a tablet held upright too, whose wide card would be a finger short.
void placeCompact(engine::GameObject& o, std::optional<Placement> narrow, std::optional<Placement> low) {
  // This call has to come first: the next line uses the object's CompactPlacement without a null
  // check and relies on it having been added here.
  placeOnCompact(o, narrow, low);
  o.getComponent<engine::CompactPlacement>()->tall = narrow;
}

// Finds the control by name and skips it quietly if there is none. A name that differs from the
// one used at creation therefore leaves the control at its usual place, with no error.
void place(engine::GameObject& page, const std::string& name, std::optional<Placement> narrow,
           std::optional<Placement> low) {
  if (engine::GameObject* o = page.findChild(name)) placeCompact(*o, narrow, low);
}

// A layer filling its parent: one page of the card.
engine::GameObject& makeLayer(engine::Scene& scene, engine::GameObject& parent, const std::string& name) {
  engine::GameObject& layer = scene.createObject(name, &parent);
  layer.addComponent<engine::UiRect>().stretch();
  return layer;
}

// The caption hangs from the page's top left corner, so y is the row's distance from the page's
// top. Callers may narrow it when a control starts further left than usual.
engine::Text& rowLabel(engine::Scene& scene, engine::GameObject& page, const std::string& name, const std::string& text,
                       float y, float height = 60.0f, float width = 420.0f) {
  engine::Text& label =
      makeText(scene, page, name, text, {0.0f, 0.0f}, {kCardSize.x * 0.5f + kLabelX, y}, {width, height}, 28.0f);
  label.horizontalAlign = engine::HorizontalAlign::Left;
  return label;
}

// x is the offset from the middle of the page, not from the left edge as for rowLabel.
engine::Button& smallButton(engine::Scene& scene, engine::GameObject& page, const std::string& name,
                            const std::string& label, float x, float y, glm::vec2 size = {64.0f, 60.0f}) {
  return makeButton(scene, page, name, label, kTop, {x, y}, size);
}

// "-  value  +" for a setting in steps; the value text is returned.
engine::Text& stepper(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card, const std::string& name,
                      const std::string& label, float y, const std::string& operation) {
  rowLabel(scene, page, name + "Caption", label, y);
  // Both buttons call the same operation, and the argument gives the direction: -1 here, 1 for the
  // button on the right.
  bindOperation(smallButton(scene, page, name + "Down", "\u2212", 40.0f, y), card, operation, -1);
  // Created empty and returned, so that the caller can store it in the card, which supplies the
  // wording.
  engine::Text& value = makeText(scene, page, name + "Value", "", kTop, {200.0f, y}, {200.0f, 60.0f}, 30.0f);
  bindOperation(smallButton(scene, page, name + "Up", "+", 360.0f, y), card, operation, 1);
  return value;
}

// A wide button whose caption says the setting's state in words.
engine::Text& switchRow(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card, const std::string& name,
                        const std::string& label, float y, const std::string& operation, float width = 200.0f) {
  rowLabel(scene, page, name + "Caption", label, y);
  engine::Button& button = smallButton(scene, page, name + "Button", "", 200.0f, y, {width, 60.0f});
  bindOperation(button, card, operation);
  // makeButton must provide a Text as the button's first child even for an empty label, because
  // the pointer is used unchecked.
  return *button.gameObject().child(0)->getComponent<engine::Text>();
}

// Row `row` of a page of settings: upright a caption line over the control; on its side, one row a finger high.
float narrowRowY(int row) { return kNarrowPageTop + (50.0f + 6.0f + kPitch) * static_cast<float>(row); }
// Row 0 starts at 110 and row 3 at 110 + 3 * 82 = 356. The upright rows are 138 apart instead,
// since each also holds a caption line of 50 and a gap of 6.
float lowRowY(int row) { return kLowPageTop + 10.0f + kPitch * static_cast<float>(row); }

// Upright, the button goes 56 units under its caption's top, which is the caption's 50 plus a gap
// of 6. Its width is capped at 440 to stay inside the 470 of the narrow card; on its side the full
// width is kept.
void placeSwitchOnCompact(engine::GameObject& page, const std::string& name, int row, float width) {
  place(page, name + "Caption", narrowCaption(narrowRowY(row)), lowCaption(lowRowY(row)));
  place(page, name + "Button", atTop(0.0f, narrowRowY(row) + 56.0f, {std::min(width, 440.0f), kRow}),
        atTop(200.0f, lowRowY(row), {width, kRow}));
}

// Upright, the three parts are centred under the caption: buttons at -150 and 150 around a value
// 200 wide, which leaves 15 between them. On its side they keep the x of the usual card and only
// grow to a full row's height.
void placeStepperOnCompact(engine::GameObject& page, const std::string& name, int row) {
  const float y = narrowRowY(row) + 56.0f;
  place(page, name + "Caption", narrowCaption(narrowRowY(row)), lowCaption(lowRowY(row)));
  place(page, name + "Down", atTop(-150.0f, y, {kRow, kRow}), atTop(40.0f, lowRowY(row), {kRow, kRow}));
  place(page, name + "Value", atTop(0.0f, y, {200.0f, kRow}), atTop(200.0f, lowRowY(row), {200.0f, kRow}));
  place(page, name + "Up", atTop(150.0f, y, {kRow, kRow}), atTop(360.0f, lowRowY(row), {kRow, kRow}));
}

// Builds one table row for each action, with four slots to rebind. The rows are squeezed to fit
// the usual card, while the compact cards use full-height rows and show one device's pair of slots
// at a time.
void buildControlsPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  card.padLine = makeText(scene, page, "PadLine", "", kTop, {0.0f, kPageTop}, {1000.0f, 36.0f}, 22.0f, kGold);
  card.keyboardHeader =
      makeText(scene, page, "KeyboardHeader", "Keyboard", kTop, {-60.0f, kPageTop + 40.0f}, {360.0f, 36.0f}, 24.0f)
          .gameObject();
  card.padHeader =
      makeText(scene, page, "GamepadHeader", "Gamepad", kTop, {320.0f, kPageTop + 40.0f}, {360.0f, 36.0f}, 24.0f)
          .gameObject();
  placeCompact(card.padLine->gameObject(), atTop(0.0f, kNarrowPageTop, {440.0f, 50.0f}),
                 atTop(-290.0f, kLowPageTop, {540.0f, 36.0f}));
  const engine::PlayerSettings* settings = engine::playerSettings(scene.engine());
  // Without player settings the default bindings supply the rows. The list is copied, so the table
  // has the actions that existed when the page was built.
  const std::vector<engine::ControlAction> actions =
      settings ? settings->controls.actions() : engine::ControlBindings::defaults();
  // The rows share the room between the headers and the message line, however many actions there are.
  const float top = kPageTop + 84.0f, room = 300.0f;
  // Six actions get the full 50 units each, ten get 300 / 10 = 30. Counting at least one action
  // keeps an empty list from dividing by zero.
  const float pitch = std::min(50.0f, room / static_cast<float>(std::max<std::size_t>(actions.size(), 1)));
  // The first two columns lie around the keyboard header at -60 and the last two around the
  // gamepad header at 320, so moving a header means moving its pair too.
  const float columns[MoreSettingsCard::kColumns] = {-150.0f, 30.0f, 230.0f, 410.0f};
  for (std::size_t r = 0; r < actions.size(); ++r) {
    const float y = top + pitch * static_cast<float>(r);
    // Upright, every row under the device switch; on its side, the rows in two halves of the card.
    const float narrowY = kNarrowPageTop + 56.0f + kPitch + kPitch * static_cast<float>(r);
    // Rounded up, so the left half takes the odd row. With seven actions rows 0 to 3 go left, and
    // rows 4 to 6 start again at the top, shifted by 590, half of the low card's width.
    const std::size_t half = (actions.size() + 1) / 2;
    const float lowShift = r < half ? 0.0f : 590.0f;
    const float lowY = kLowPageTop + 46.0f + kPitch * static_cast<float>(r < half ? r : r - half);
    const std::string base = "Bind_" + actions[r].id;
    // The letters shrink with the row: a pitch of 50 gives size 26, a pitch of 30 gives 12. The
    // slots below do the same with their own limits.
    rowLabel(scene, page, base + "Caption", actions[r].label, y, pitch - 6.0f, 250.0f).fontSize =
        std::min(26.0f, pitch - 18.0f);
    MoreSettingsCard::BindingRow row;
    row.action = actions[r].id;
    for (int c = 0; c < MoreSettingsCard::kColumns; ++c) {
      engine::Button& slot =
          smallButton(scene, page, base + "_" + std::to_string(c), "", columns[c], y, {170.0f, pitch - 6.0f});
      if (auto* caption = slot.gameObject().child(0)->getComponent<engine::Text>()) {
        caption->fontSize = std::min(22.0f, pitch - 20.0f);
      }
      // Row and column travel as one number, so row 2, column 3 of four columns is 11. The row
      // part is also the index in card.rows, which is why rows must be added in this order.
      bindOperation(slot, card, "rebind", static_cast<int>(r) * MoreSettingsCard::kColumns + c);
      row.slots[static_cast<std::size_t>(c)] = slot;
      // One device's pair of columns at a time on a small screen, in the same two places.
      const float narrowX = c % 2 == 0 ? 22.0f : 160.0f;
      // Columns 0 and 2 share one place, as do 1 and 3. In the right half of the low card the pair
      // moves from -295 and -145 to 295 and 445.
      const float lowX = (c % 2 == 0 ? -295.0f : -145.0f) + lowShift;
      placeCompact(slot.gameObject(), atTop(narrowX, narrowY, {126.0f, kRow}), atTop(lowX, lowY, {138.0f, kRow}));
    }
    // Each caption ends 12 units before the first slot: at 182 against 194 upright, and at 214
    // against 226 in the left half of the low card.
    place(page, base + "Caption", Placement::fixed({0.0f, 0.0f}, {12.0f, narrowY}, {170.0f, kRow}),
          Placement::fixed({0.0f, 0.0f}, {24.0f + lowShift, lowY}, {190.0f, kRow}));
    // Moved in only after its slots are filled, because the local row isn't used again after this.
    card.rows.push_back(std::move(row));
  }
  // Placed after the whole shared room, at 160 + 84 + 300 + 6 = 550, and not after the last row,
  // so it stays put whatever the number of actions.
  card.message =
      makeText(scene, page, "ControlsMessage", "", kTop, {0.0f, top + room + 6.0f}, {1000.0f, 40.0f}, 24.0f, kGold);
  engine::Button& reset = makeButton(scene, page, "ResetControlsButton", "Reset to defaults", kBottom,
                                     {-330.0f, -24.0f}, {300.0f, 64.0f}, kRed);
  bindOperation(reset, card, "resetControls");
  card.deviceSwitch = makeButton(scene, page, "BindingDeviceButton", "", kTop, {0.0f, 0.0f}, {440.0f, kRow});
  bindOperation(*card.deviceSwitch, card, "toggleDevice");
  // Starts hidden, as the usual card shows the columns of both devices side by side. Its real
  // places are the compact ones set below.
  card.deviceSwitch->gameObject().setActive(false);
  // Upright the switch heads the table and the message goes under it; on its side both share the free
  // end of the table's second half.
  const std::size_t half = (actions.size() + 1) / 2;
  // The line after the last row of the right half. Seven actions leave three rows there, so it is
  // 146 + 3 * 82 = 392.
  const float lastLowY = kLowPageTop + 46.0f + kPitch * static_cast<float>(actions.size() - half);
  // Counts one row more than there are actions, because the device switch takes the first line.
  // Seven actions end at 292 + 8 * 82 = 948.
  const float narrowEnd = kNarrowPageTop + 56.0f + kPitch * static_cast<float>(actions.size() + 1);
  // On its side, the switch and the reset button together span the right half of the table: 24 to
  // 264 and 276 to 514, the same edges as the rows above them.
  placeCompact(card.deviceSwitch->gameObject(), atTop(0.0f, kNarrowPageTop + 56.0f, {440.0f, kRow}),
                 atTop(144.0f, lastLowY, {240.0f, kRow}));
  placeCompact(reset.gameObject(), Placement::fixed(kBottom, {-116.0f, -20.0f}, {210.0f, kRow}),
                 atTop(395.0f, lastLowY, {238.0f, kRow}));
  // On its side, the message shares the top line with the pad line, which takes the left half of
  // the card.
  placeCompact(card.message->gameObject(), atTop(0.0f, narrowEnd, {440.0f, 60.0f}),
                 atTop(290.0f, kLowPageTop, {540.0f, 36.0f}));
}

void buildPlayPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  card.sprayValue = switchRow(scene, page, card, "SprayMode", "Spray", kPageTop + 10.0f, "toggleSprayMode", 420.0f);
  card.sprayValue->fontSize = 24.0f;
  card.deadZoneValue = stepper(scene, page, card, "DeadZone", "Stick dead zone", kPageTop + 100.0f, "stepDeadZone");
  card.cameraSpeedValue =
      stepper(scene, page, card, "CameraSpeed", "Camera speed", kPageTop + 190.0f, "stepCameraSpeed");
  card.invertValue = switchRow(scene, page, card, "InvertY", "Invert camera Y", kPageTop + 280.0f, "toggleInvertY");
  // The number is the row on the compact cards, counted from 0 in the order of the usual page. Two
  // controls with the same number would cover each other.
  placeSwitchOnCompact(page, "SprayMode", 0, 420.0f);
  placeStepperOnCompact(page, "DeadZone", 1);
  placeStepperOnCompact(page, "CameraSpeed", 2);
  placeSwitchOnCompact(page, "InvertY", 3, 200.0f);
}

void buildSoundPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  const char* names[] = {"MasterVolume", "MusicVolume", "EffectsVolume", "LevelEndVolume"};
  const char* labels[] = {"Master volume", "Music", "Sound effects", "Level end jingles"};
  // The loop's i picks the name, the label and the entry of card.sliders, so both lists above must
  // follow the card's slider order.
  for (int i = 0; i < MoreSettingsCard::SliderCount; ++i) {
    const float y = kPageTop + 10.0f + 88.0f * static_cast<float>(i);
    // Narrower than the usual 420, because the minus button begins 428 units from the left edge.
    // This caption ends at 390, where the default would end at 440 and run under the button.
    rowLabel(scene, page, std::string(names[i]) + "Caption", labels[i], y, 60.0f, 370.0f);
    // One operation serves all the sliders: the argument is twice the slider's index, plus one for
    // louder. Music, with index 1, sends 2 to go down and 3 to go up.
    bindOperation(smallButton(scene, page, std::string(names[i]) + "Down", "\u2212", -60.0f, y), card, "stepVolume", i * 2);
    engine::Image& track =
        makeBox(scene, page, std::string(names[i]) + "Track", kTop, {120.0f, y + 20.0f}, {240.0f, 20.0f}, kGrey);
    // A child of the track, pinned to its left end and of the same size, so a full bar covers the
    // track exactly.
    engine::Image& bar = makeBox(scene, track.gameObject(), std::string(names[i]) + "Bar", {0.0f, 0.5f}, {0.0f, 0.0f},
                                 {240.0f, 20.0f}, kGreen);
    bar.fillMethod = engine::FillMethod::Horizontal;
    bindOperation(smallButton(scene, page, std::string(names[i]) + "Up", "+", 300.0f, y), card, "stepVolume",
                  i * 2 + 1);
    card.sliders[static_cast<std::size_t>(i)].bar = bar;
    card.sliders[static_cast<std::size_t>(i)].value =
        makeText(scene, page, std::string(names[i]) + "Value", "", kTop, {420.0f, y}, {130.0f, 60.0f}, 28.0f);
    const std::string n = names[i];
    const float ny = narrowRowY(i) + 56.0f, ly = lowRowY(i);
    place(page, n + "Caption", narrowCaption(narrowRowY(i)), lowCaption(ly, 370.0f));
    place(page, n + "Down", atTop(-188.0f, ny, {kRow, kRow}), atTop(-60.0f, ly, {kRow, kRow}));
    // The 25 units centre a track 20 high in a row of 70, as the 20 units do in the usual row of
    // 60.
    place(page, n + "Track", atTop(-70.0f, ny + 25.0f, {160.0f, 20.0f}), atTop(120.0f, ly + 25.0f, {240.0f, 20.0f}));
    place(page, n + "Up", atTop(188.0f, ny, {kRow, kRow}), atTop(300.0f, ly, {kRow, kRow}));
    // Upright, the value stands between the track and the plus button; in the wide layouts it
    // comes after the plus button.
    place(page, n + "Value", atTop(92.0f, ny, {110.0f, kRow}), atTop(420.0f, ly, {130.0f, kRow}));
    // The bar has a size of its own and doesn't follow the track, so it must shrink to 160 with
    // it. On its side the track keeps its 240, so the bar needs no place there.
    placeCompact(bar.gameObject(), Placement::fixed({0.0f, 0.5f}, {0.0f, 0.0f}, {160.0f, 20.0f}), std::nullopt);
  }
  engine::Text& note =
      makeText(scene, page, "VolumeNote", "The Music and Sound buttons of Settings still switch their sounds off.",
               kTop, {0.0f, kPageTop + 370.0f}, {1000.0f, 40.0f}, 22.0f, kGold);
  // Uses row 4, the first one free after the four sliders.
  placeCompact(note.gameObject(), atTop(0.0f, narrowRowY(4), {440.0f, 80.0f}),
                 atTop(0.0f, lowRowY(4), {1100.0f, 40.0f}));
}

// Same pattern as the play page: the card keeps the three value texts, and the compact rows are
// numbered from 0. The sample text isn't stored in the card and takes row 3, at 650 upright and
// 356 on its side.
void buildDisplayPage(engine::Scene& scene, engine::GameObject& page, MoreSettingsCard& card) {
  card.textSizeValue = stepper(scene, page, card, "TextSize", "Text size", kPageTop + 10.0f, "stepTextSize");
  card.contrastValue = switchRow(scene, page, card, "Contrast", "High contrast", kPageTop + 100.0f, "toggleContrast");
  card.motionValue = switchRow(scene, page, card, "Motion", "Reduce motion", kPageTop + 190.0f, "toggleMotion");
  engine::Text& sample = makeText(scene, page, "TextSizeSample", "Sample: Wash every car until it shines.", kTop,
                                  {0.0f, kPageTop + 290.0f}, {1000.0f, 100.0f}, 28.0f);
  placeStepperOnCompact(page, "TextSize", 0);
  placeSwitchOnCompact(page, "Contrast", 1, 200.0f);
  placeSwitchOnCompact(page, "Motion", 2, 200.0f);
  placeCompact(sample.gameObject(), atTop(0.0f, narrowRowY(3), {440.0f, 150.0f}),
                 atTop(0.0f, lowRowY(3), {1100.0f, 100.0f}));
}

}  // namespace

// Creates the dialog, its frame and empty pages, then fills the pages, and adds the opening button
// last. It has to run before the settings card gets its own compact layout, which looks up that
// card's buttons by name.
void buildMoreSettings(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& settingsCard,
                       glm::vec2 position) {
  engine::GameObject& dialog = makePanel(scene, canvas, UiNames::MoreSettingsDialog, kDim, true);
  engine::GameObject& cardObject =
      keepWhole(makeBox(scene, dialog, "MoreSettingsCard", kCentre, {0.0f, 0.0f}, kCardSize, kCard).gameObject());
  // The script sits on the dialog and is created early, since the tabs and every page bind their
  // buttons to it.
  auto& card = dialog.addComponent<MoreSettingsCard>();
  // The title, tabs and close button on a layer of their own over the whole card, as each page is.
  engine::GameObject& frame = makeLayer(scene, cardObject, "MoreSettingsFrame");
  engine::Text& title =
      makeText(scene, frame, "MoreSettingsTitle", "More settings", kTop, {0.0f, 16.0f}, {600.0f, 56.0f}, 40.0f, kGold);
  title.bold = true;
  placeCompact(title.gameObject(), atTop(0.0f, 12.0f, {440.0f, 50.0f}),
                 Placement::fixed(kTopLeft, {20.0f, 12.0f}, {260.0f, kRow}));
  const char* tabNames[] = {"Controls", "Play", "Sound", "Display"};
  // Tab i opens page i, so the names must stand in the order of the page constants used below to
  // fill the pages. The usual tabs are centred at -345, -115, 115 and 345.
  for (int i = 0; i < MoreSettingsCard::PageCount; ++i) {
    auto& tab = makeButton(scene, frame, std::string(tabNames[i]) + "Tab", tabNames[i], kTop,
                           {-345.0f + 230.0f * static_cast<float>(i), 82.0f}, {210.0f, 56.0f});
    bindOperation(tab, card, "showPage", i);
    card.tabs[static_cast<std::size_t>(i)] = tab;
    // Upright two rows of two; on its side one row right of the title.
    placeCompact(tab.gameObject(),
                   atTop(i % 2 == 0 ? -113.5f : 113.5f, 72.0f + kPitch * static_cast<float>(i / 2), {215.0f, kRow}),
                   Placement::fixed(kTopLeft, {290.0f + 180.0f * static_cast<float>(i), 12.0f}, {168.0f, kRow}));
    // The page is only an empty layer here, but it must be stored before the page builders below,
    // which dereference it.
    card.pages[static_cast<std::size_t>(i)] = makeLayer(scene, cardObject, std::string(tabNames[i]) + "Page");
  }
  // Starts under the first tab, at the same x and 4 units below its lower edge: 82 + 56 + 4 = 142.
  card.tabMarker =
      makeBox(scene, frame, "OpenTabMarker", kTop, {-345.0f, 142.0f}, {150.0f, 6.0f}, glm::vec4(1.0f)).gameObject();
  buildControlsPage(scene, *card.pages[MoreSettingsCard::Controls], card);
  buildPlayPage(scene, *card.pages[MoreSettingsCard::Play], card);
  buildSoundPage(scene, *card.pages[MoreSettingsCard::Sound], card);
  buildDisplayPage(scene, *card.pages[MoreSettingsCard::Display], card);
  engine::Button& close =
      makeButton(scene, frame, UiNames::MoreSettingsCloseButton, "Close", kBottom, {330.0f, -24.0f}, {220.0f, 64.0f});
  bindOperation(close, card, "close");
  // Upright it shares the bottom line with the reset button of the controls page, at 116 against
  // -116. On its side it moves up to the corner right of the tabs, so the low pages keep their
  // height.
  placeCompact(close.gameObject(), Placement::fixed(kBottom, {116.0f, -20.0f}, {210.0f, kRow}),
                 Placement::fixed(kTopRight, {-20.0f, 12.0f}, {144.0f, kRow}));
  placeCompact(cardObject, Placement::fixed(kCentre, {0.0f, 0.0f}, kNarrowCardSize),
                 Placement::fixed(kCentre, {0.0f, 0.0f}, kLowCardSize));
  // Reuses the dialog's CompactPlacement if it already has one, so that a second isn't added. The
  // listener goes on the dialog, not on the card object whose places were set just above.
  auto& shape = dialog.getComponent<engine::CompactPlacement>() ? *dialog.getComponent<engine::CompactPlacement>()
                                                               : dialog.addComponent<engine::CompactPlacement>();
  // Any shape but the usual one counts as compact, including the tall one that borrows the upright
  // column. The Ref is tested first, in case the card is gone when the shape changes.
  shape.onShapeChange = [ref = engine::Ref<MoreSettingsCard>(card)](engine::CanvasShape s) {
    if (ref) ref->setCompact(s != engine::CanvasShape::Usual);
  };
  dialog.setActive(false);

  // Lives on the settings card, outside the dialog, because it has to be there to press while the
  // dialog is hidden.
  bindOperation(
      makeButton(scene, settingsCard, UiNames::MoreSettingsButton, "More settings", kTop, position, {230.0f, 72.0f}),
      card, "open");
}
