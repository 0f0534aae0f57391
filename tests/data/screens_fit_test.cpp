// The data check of what the player sees on the game's screens: every
// button, radio button and check box that has a look carries a label or a
// picture of its own, and every text of the text table fits the box it
// stands in (the smallest control box around its anchor, else the view),
// measured with the game's own font metrics. The screens are loaded as the
// game loads them and each environment's controls are opened in place, so
// the boxes are those the pointer and the drawing use.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Text.h"
#include "engine/archive_fixtures.h"
#include "engine/files/Filesys.h"
#include "engine/gui/GUI.h"
#include "engine/gui/ctrl_button.h"
#include "engine/gui/ctrl_edit.h"
#include "engine/gui/ctrl_static.h"
#include "game/Game.h"
#include "game/controls/control_kinds.h"
#include "game/main.h"
#include "game/screens/gui_elements.h"
#include "game/screens/round_screen_port.h"
#include "game/triggers/vocabularies.h"
#include "support/data_copy.h"
#include "support/built_screens.h"
#include "support/frame_driver.h"

namespace {

struct Offence {
    std::string record;
    std::string control;
    std::string what;
};

std::string Describe(const Offence& o) { return o.record + "." + o.control + ": " + o.what; }

bool Inside(const area& box, const vertex& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

float Width(const area& box) { return box.max.x - box.min.x; }

// The horizontal span a text control's lines cover, in view units.
bool TextSpan(ctrl_text* t, float* left, float* right, std::string* widest) {
    if (!t->content || !t->textFont) return false;
    float w = 0;
    for (unsigned i = 0; i < t->content->LineCount(); ++i) {
        const char* line = t->content->Line(static_cast<int>(i));
        if (!line) continue;
        const float lw = TXT.LineLength(line, t->textFont) * t->scale * t->aspect;
        if (lw > w) {
            w = lw;
            *widest = line;
        }
    }
    if (!(w > 0)) return false;
    const float x = t->AbsolutePosition().x;
    switch (t->format.horizontal) {
        case ALIGN_LEFT:
            *left = x, *right = x + w;
            break;
        case ALIGN_RIGHT:
            *left = x - w, *right = x;
            break;
        default:
            *left = x - w / 2, *right = x + w / 2;
    }
    return true;
}

std::string Number(float v) {
    char text[32];
    snprintf(text, sizeof(text), "%.3f", v);
    return text;
}

// The offences of one environment, its controls opened in place.
void CheckEnvironment(group* g, std::vector<Offence>& out) {
    const std::string record = g->name;
    g->position = vertex(0, 0, 0);
    g->LoadControls(0);
    struct Boxed {
        control* c;
        area box;
    };
    std::vector<Boxed> boxes;
    std::vector<ctrl_text*> texts;
    for (unsigned i = 0; i < g->controlCount; ++i) {
        control* c = g->controls[i];
        area box;
        if (part::Box(c->body, &box)) boxes.push_back({c, box});
        if (ctrl_text* t = dynamic_cast<ctrl_text*>(c)) texts.push_back(t);
    }
    // Texts of a plain group the environment embeds stand on its choices
    // too (a list's names on their entries).
    std::vector<ctrl_text*> embedded;
    for (unsigned i = 0; i < g->controlCount; ++i)
        if (group* child = g->controls[i]->childGroup)
            for (unsigned k = 0; k < child->controlCount; ++k)
                if (ctrl_text* t = dynamic_cast<ctrl_text*>(child->controls[k])) embedded.push_back(t);
    // A control the generator named by its place only was never designed.
    for (unsigned i = 0; i < g->controlCount; ++i) {
        const char* name = g->controls[i]->name;
        if (name && !strncmp(name, "part_", 5)) out.push_back({record, name, "a generic control nobody designed"});
    }
    // A choice is labelled by a text standing on it, or by a text named
    // after it (a check box's label beside it), or shows a picture of its
    // own instead of the plain control look.
    for (const Boxed& b : boxes) {
        const char* tag = nullptr;
        if (dynamic_cast<ctrl_button*>(b.c)) tag = "button";
        else if (dynamic_cast<ctrl_radiobut*>(b.c)) tag = "radiobut";
        else if (dynamic_cast<ctrl_check*>(b.c)) tag = "check";
        if (!tag) continue;
        bool labelled = b.c->texture && strcmp(b.c->texture, "TEX_UI") != 0;
        const std::string own = std::string(b.c->name ? b.c->name : "") + "_label";
        for (ctrl_text* t : texts)
            if ((t->name && own == t->name) || Inside(b.box, t->AbsolutePosition())) labelled = true;
        for (ctrl_text* t : embedded)
            if (Inside(b.box, t->AbsolutePosition())) labelled = true;
        if (!labelled) out.push_back({record, b.c->name ? b.c->name : "?", std::string("a ") + tag + " without a label or picture"});
    }
    // Every text fits the smallest box around its anchor, or the view.
    const float viewHalf = 4.0f / 3.0f;
    // Nothing with a look of its own runs past the view's sides (the view
    // is 8/3 wide at every resolution the game offers).
    for (const Boxed& b : boxes)
        if (b.box.min.x < -viewHalf - 0.004f || b.box.max.x > viewHalf + 0.004f)
            out.push_back({record, b.c->name ? b.c->name : "?",
                           "spans " + Number(b.box.min.x) + " to " + Number(b.box.max.x) + ", past the view's sides"});
    for (ctrl_text* t : texts) {
        float left = 0, right = 0;
        std::string widest;
        if (!TextSpan(t, &left, &right, &widest)) continue;
        const vertex at = t->AbsolutePosition();
        const Boxed* holder = nullptr;
        for (const Boxed& b : boxes)
            if (b.c != t && Inside(b.box, at) && (!holder || Width(b.box) < Width(holder->box))) holder = &b;
        area box;
        box.min = vertex(-viewHalf, -1, 0);
        box.max = vertex(viewHalf, 1, 0);
        std::string where = "the view";
        if (holder) {
            box = holder->box;
            where = std::string("<") + (holder->c->name ? holder->c->name : "?") + ">";
        }
        const float slack = 0.004f;
        if (left < box.min.x - slack || right > box.max.x + slack)
            out.push_back({record, t->name ? t->name : "?",
                           "\"" + widest + "\" spans " + Number(left) + " to " + Number(right) + ", wider than " + where +
                               " (" + Number(box.min.x) + " to " + Number(box.max.x) + ")"});
    }
    g->ReleaseControls();
}

class ScreensFit : public test::BuiltScreens {
protected:
    // Loads the screens; then every screen, window and plain group checked.
    std::vector<Offence> Check() {
        std::vector<Offence> out;
        Load();
        for (group** list : {GUI.screens, GUI.windows, GUI.groups})
            for (int i = 0; list[i]; ++i) CheckEnvironment(list[i], out);
        return out;
    }

    // Edits the copy's screen description.
    bool Edit(void (*change)(TiXmlElement* root)) {
        TiXmlDocument d(ScreensFile().c_str());
        if (!d.LoadFile() || !d.RootElement()) return false;
        change(d.RootElement());
        return d.SaveFile();
    }

};

TEST_F(ScreensFit, EveryShownChoiceIsLabelledAndEveryTextFitsItsBox) {
    for (const Offence& o : Check()) ADD_FAILURE() << Describe(o);
}

// A question that names the contestant it asks still fits its window with
// the longest name a player can type (each letter the widest there is).
TEST_F(ScreensFit, AQuestionNamingItsContestantFitsWithTheLongestName) {
    Load();
    group* entry = GUI.FindWindowA("ENTER_NAME");
    ctrl_edit* field = entry ? dynamic_cast<ctrl_edit*>(entry->FindControl("EDIT_NAME")) : nullptr;
    ASSERT_TRUE(field && field->maxLen > 0) << "no longest name";
    const std::string longest(static_cast<size_t>(field->maxLen), 'W');
    for (const char* window : {"FREE_SPIN_ASK", "JACKPOT_ASK"}) {
        group* w = GUI.FindWindowA(window);
        ASSERT_NE(w, nullptr) << window;
        rules::NameTheAsked(window, longest.c_str());
        ctrl_text* question = dynamic_cast<ctrl_text*>(w->FindControl("question"));
        ASSERT_TRUE(question && question->content && question->content->LineCount()) << window;
        ASSERT_NE(question->content->Line(0), nullptr);
        EXPECT_EQ(std::string(question->content->Line(0)).rfind(longest, 0), 0u) << window << " does not name him";
        std::vector<Offence> out;
        CheckEnvironment(w, out);
        for (const Offence& o : out) ADD_FAILURE() << Describe(o);
    }
}

// The check bites: a button with no label, a label wider than its button
// and a question wider than its window are each reported by record and name.
TEST_F(ScreensFit, TheCheckReportsAnUnlabelledChoiceAndATextTooWide) {
    ASSERT_TRUE(Edit([](TiXmlElement* root) {
        for (TiXmlElement* w = root->FirstChildElement("window"); w; w = w->NextSiblingElement("window")) {
            if (strcmp(w->Attribute("name"), "EXIT_WND") != 0) continue;
            TiXmlElement bare("button");
            bare.SetAttribute("name", "bare");
            bare.SetAttribute("model", "MODEL_UI");
            bare.SetAttribute("texture", "TEX_UI");
            bare.SetAttribute("scale", "0.05");
            bare.SetAttribute("aspect", "2");
            bare.SetAttribute("pos", "0,-0.3,1");
            w->InsertBeforeChild(w->FirstChildElement(), bare);
            for (TiXmlElement* c = w->FirstChildElement(); c; c = c->NextSiblingElement()) {
                const char* name = c->Attribute("name");
                if (name && !strcmp(name, "yes_label")) c->SetAttribute("text", "MENU_PUZZLE_OF_THE_DAY");
                if (name && !strcmp(name, "question")) {
                    c->SetAttribute("text", "CHECK_CHARSET");
                    c->SetAttribute("font", "title");
                }
            }
        }
    }));
    std::vector<std::string> found;
    for (const Offence& o : Check())
        if (o.record == "EXIT_WND") found.push_back(o.control);
    EXPECT_EQ(found, (std::vector<std::string>{"bare", "question", "yes_label"}));
}

}  // namespace
