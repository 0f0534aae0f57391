#include "game/controls/ctrl_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <tinyxml.h>

#include <cstring>

#include "charsys/CharSys.h"
#include "charsys/SkCharacter.h"
#include "charsys/SkTimer.h"
#include "charsys/Viewer.h"
#include "engine/draw/Draw.h"
#include "engine/Res.h"
#include "engine/gui/Triggers.h"
#include "engine/Video.h"
#include "game/Game.h"
#include "game/controls/control_draw.h"
#include "game/data/Player.h"

const char* const ctrl_animation::AnimationStr[19] = {
    "spin_bonus", "avatar_idle_01", "avatar_idle_02", "avatar_idle_03", "dorvik", "butterchurn", "raiseroof",
    "wave", "handslap", "sob", "annoyed", "headslap", "spin", "spin_slow", "spin_fast", "clap", "board2wheel",
    "idle_random_handonhand", "idle_random_movehand"};

const int ctrl_animation::renderPartsOrder[6] = {BP_HEAD, BP_HANDS, BP_TORSO, BP_HAIR, BP_FACE_HAIR, BP_GLASSES};

namespace {

int sLiveViews = 0;

// A missing element or attribute leaves out untouched, so the constructor's defaults stand.
void ReadVertex(TiXmlElement* e, const char* name, vertex& out) {
    if (const char* t = e ? e->Attribute(name) : nullptr) out = t;
}

}  // namespace

int ctrl_animation::LiveViews() { return sLiveViews; }

// Without a timer, as before the first Init, the request is dropped and not remembered.
void ctrl_animation::PauseCharacters(bool paused) {
    if (!g_timer) return;
    if (paused) g_timer->Pause();
    else g_timer->Resume();
}

ctrl_animation::ctrl_animation()
    : player(nullptr), character(new cSkCharacter()), shown(false), hidePos(0, 0, 0), hideScale(1, 1, 1), pendingGesture(-1), gestureDelay(0), gestureForced(false), turnSpeed(0), turnAngle(0) {
    ++sLiveViews;
    LiveViewList().push_back(this);
}

std::vector<ctrl_animation*>& ctrl_animation::LiveViewList() {
    // Never destroyed: the game object lets go of its profiles at exit,
    // after the statics of this file may have gone.
    static std::vector<ctrl_animation*>* views = new std::vector<ctrl_animation*>();
    return *views;
}

void ctrl_animation::ForgetEverywhere(tZTRPlayer* gone) {
    for (ctrl_animation* v : LiveViewList())
        if (v->player && (!gone || v->player == gone)) v->SetPlayer(nullptr);
}

ctrl_animation::~ctrl_animation() {
    std::vector<ctrl_animation*>& views = LiveViewList();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // The shared timer, mover and camera go with the last view, not the
    // first: the others still tick and run them when they draw.
    if (--sLiveViews == 0) {
        delete g_camera;
        g_camera = nullptr;
        delete g_player;
        g_player = nullptr;
        delete g_timer;
        g_timer = nullptr;
    }
    delete character;
}

void ctrl_animation::Init(TiXmlElement* element) {
    if (!g_timer) g_timer = new cTimer();
    if (!g_player) g_player = new cFPPlayer();
    if (g_camera) {
        g_camera->UpdateProjMatrix();
    } else {
        g_camera = new cCamera();
        g_camera->LinkTo(g_player);
        g_camera->UpdateProjMatrix();
    }
    ReadVertex(element, "hide_pos", hidePos);
    ReadVertex(element, "hide_scale", hideScale);
    if (const char* t = element ? element->Attribute("hide_rot") : nullptr) hideRot = t;
    onAnimEnd.Compile(element, "OnAnimEnd");
    if (const char* t = element ? element->Attribute("turn_speed") : nullptr) {
        const double speed = atof(t);
        // A speed that is not a number, or one beyond a turn a frame, keeps
        // the character still.
        turnSpeed = std::isfinite(speed) && std::fabs(speed) <= 3600 ? static_cast<float>(speed) : 0;
    }
}

void ctrl_animation::Load() {
    DeletePart(body);
    body = NewPart("body");
    part::Scale(body, hideScale);
    part::Place(body, groupOffset + pos + hidePos);
    rotation turn = rot;
    turn *= hideRot;
    part::Rotate(body, turn);
    part::Animate(body, "idle", 4);
    pendingGesture = -1;
    gestureDelay = 0;
    gestureForced = false;
    turnAngle = 0;
}

void ctrl_animation::Release() {
    DeletePart(body);
    turnAngle = 0;
}

void ctrl_animation::SetPlayer(tZTRPlayer* p) {
    // Another profile starts from an undressed character, so parts it does
    // not set (no facial hair, no glasses) are not left from the last one.
    if (p != player)
        for (int s = 0; s < BP_COUNT; ++s) character->SetSkin(s, nullptr);
    player = p;
    shown = p != nullptr;
    pendingGesture = -1;
    gestureDelay = 0;
    gestureForced = false;
}

// One request is held at a time. With 12 waiting, Play(7, 1, false) returns 12 and leaves its
// delay alone, while Play(7, 1, true) replaces it and returns 7. While a gesture is already
// playing (-2), an unforced request is accepted and waits for it to finish.
int ctrl_animation::Play(int id, float delay, bool force) {
    if (!player) return 0;
    if (!force && pendingGesture >= 0) return pendingGesture;
    pendingGesture = id;
    gestureDelay = delay;
    gestureForced = force;
    return id;
}

// The name is looked up in the registry on every call, and a zero result from PlayAnimation counts
// as success.
bool ctrl_animation::StartAnimation(int id, bool loop, float fade) {
    if (id < 0 || id >= 19) return false;
    cSkAnimation* a = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(SK_ANIMATION, AnimationStr[id]));
    if (!a) return false;
    return character->PlayAnimation(a, loop ? PLAY_LOOP : PLAY_ONCE, -1, fade > 0 ? fade : -1) == 0;
}

// Maps the playing animation's name back to its index in AnimationStr; a name outside the table
// gives -1.
int ctrl_animation::CurrentAnimation() const {
    cSkAnimation* a = character->GetAnimation();
    if (!a || !a->GetName()) return -1;
    for (int id = 0; id < 19; ++id)
        if (!strcmp(a->GetName(), AnimationStr[id])) return id;
    return -1;
}

void ctrl_animation::RunIdle() {
    if (turnSpeed != 0) {
        turnAngle = std::fmod(turnAngle + turnSpeed * VIDEO.FrameStep(), 360.0f);
        if (turnAngle < 0) turnAngle += 360;
    }
    if (pendingGesture == -2) {
        if (character->finished) {
            StartAnimation(kIdleLoop, true, 0.5f);
            pendingGesture = -1;
        }
        return;
    }
    if (pendingGesture == -1) return;
    gestureDelay -= VIDEO.FrameStep();
    if (gestureDelay >= 0) return;
    // A one-shot gesture is not cut short unless the request says so.
    if (!gestureForced && character->GetAnimation() && character->mode != PLAY_LOOP && !character->finished)
        return;
    StartAnimation(pendingGesture, false, 0.5f);
    pendingGesture = -2;
}

void ctrl_animation::Draw() {
    if (!shown) return;
    draw::Backend& d = draw::Current();
    // Clearing the depth first keeps whatever was drawn earlier in the frame from hiding this
    // view. The body and the character then share the one pass.
    control_draw::BeginDepthPass();
    d.SetEnabled(draw::kAlphaTest, false);
    part::Draw(body);
    d.SetEnabled(draw::kAlphaTest, true);
    control_draw::PushTransform(groupOffset + pos, rot, scale);
    DrawModel();
    control_draw::PopTransform();
    control_draw::EndDepthPass();
    d.SetEnabled(draw::kAlphaTest, true);
}

void ctrl_animation::DrawModel() {
    if (g_timer) g_timer->Tick();
    if (g_player) g_player->Run();
    if (g_camera) g_camera->Run();
    draw::Backend& d = draw::Current();
    if (character) {
        if (player) player->Apply(character);
        character->ProcessAnimation(g_timer ? g_timer->elapsed : 0.0f);
        // The skins are shared: they hold this character's pose only until
        // the next character is processed, so they are drawn right away.
        d.SetMatrixMode(draw::kModelview);
        d.PushMatrix();
        // Half a turn faces the character to the viewer; its own turn (the
        // look editor's) comes on top.
        d.Rotate(180 + turnAngle, 0, 1, 0);
        DrawParts();
        d.PopMatrix();
    }
    d.SetColor(1, 1, 1, 1);
}

void ctrl_animation::DrawParts() {
    draw::Backend& d = draw::Current();
    // A soft light from the upper left in front, fixed to the screen.
    d.PushMatrix();
    // The light is set under an identity matrix, so the view's own position and turn do not move
    // it.
    d.LoadIdentity();
    draw::Light light;
    const float where[4] = {-0.35f, 0.55f, 1.0f, 0.0f};
    memcpy(light.position, where, sizeof(where));
    for (int i = 0; i < 3; ++i) {
        light.ambient[i] = 0.52f;
        light.diffuse[i] = 0.62f;
        light.specular[i] = 0;
    }
    d.SetLight(light);
    d.PopMatrix();
    draw::Material material;
    for (int i = 0; i < 3; ++i) material.ambient[i] = material.diffuse[i] = 1;
    d.SetMaterial(material);
    d.SetEnabled(draw::kLighting, true);
    // The view's scale also stretches the normals; without this the brightness would change with
    // the size of the character.
    d.SetEnabled(draw::kNormalize, true);
    d.SetColor(1, 1, 1, 1);

    for (int partIndex : renderPartsOrder) {
        cSkin* skin = character->GetSkin(partIndex);
        if (!skin || !skin->vertexCount) continue;
        tex2D* t = static_cast<tex2D*>(skin->texture.handle);
        // A part without a texture draws untextured, not with the texture
        // the part before it left bound.
        const uint32_t object = RES.TextureObject(t);
        bool textured = object != 0;
        d.SetEnabled(draw::kTexturing, textured);
        if (textured) d.BindTexture(object);
        d.SetMatrixMode(draw::kTexture);
        d.PushMatrix();
        // Texture coordinates are multiplied by the texture's own u and v: with u at 0.5, a
        // coordinate of 1 becomes 0.5. The push above keeps this from adding up over the parts.
        if (textured) d.Scale(t->u, t->v, 1);
        draw::Arrays a;
        a.positions = &skin->positions[0].x;
        a.normals = skin->normals ? &skin->normals[0].x : nullptr;
        a.colours = skin->colors;
        a.texCoords = skin->texCoords;
        a.count = skin->vertexCount;
        a.primitive = draw::kTriangles;
        a.indices = skin->indexCount ? skin->indices : nullptr;
        a.indexCount = skin->indexCount;
        d.DrawArrays(a);
        // The texture matrix must still be the current mode here, or the pop would take a
        // model-view matrix instead.
        d.PopMatrix();
        d.SetMatrixMode(draw::kModelview);
    }
    // The last part may have switched texturing off, so it is switched on again for whatever draws
    // next.
    d.SetEnabled(draw::kTexturing, true);
    d.SetEnabled(draw::kNormalize, false);
    d.SetEnabled(draw::kLighting, false);
}

// ---------------------------------------------------------------------------
// The profile's look on a character. Defined here, with the one unit that
// includes the character system.

void tPlayer::Apply(cSkCharacter* c) {
    if (!c) return;
    // A profile with no look yet (a fresh one) stands in the default look:
    // the first skeleton, hair, head, hands and clothes of its sex, no facial
    // hair, no glasses.
    if (skeleton < 0) {
        tPlayer look;
        look.sex = (sex == 0 || sex == 1) ? sex : 0;
        look.skeleton = 0;
        for (int part = 0; part < 6; ++part) {
            look.skins[part] = part == BP_FACE_HAIR || part == BP_GLASSES ? -1 : 0;
            look.textures[part] = 0;
        }
        look.Apply(c);
        return;
    }
    c->SetSkeleton(skeleton >= 0
                       ? static_cast<cSkeleton*>(g_char_sys.GetSkElem(SK_SKELETON, static_cast<unsigned>(skeleton)))
                       : nullptr);
    for (unsigned part = 0; part < 6; ++part) {
        int skin = skins[part];
        if (skin >= 0 && skin <= 19) {
            const char* label = cTexCaractersLoader::CreateSkinLabel(static_cast<unsigned>(sex), part, skin);
            c->SetSkin(part, label ? static_cast<cSkin*>(g_char_sys.GetSkElem(SK_SKIN, label)) : nullptr);
        }
        cSkin* held = c->GetSkin(part);
        int number = textures[part];
        if (!held || number < 0 || number >= cTexCaractersLoader::nNumberTexPerBodyPart[part]) continue;
        held->texture.handle =
            (sex < 0 || sex > 1 || number > 39) ? nullptr : GAME.characterTextures.textures[sex][part][number];
    }
}

namespace contestant_characters {

void InstallTextureInterface() {
    // A second call keeps the hook already installed.
    if (!g_texture_interface) g_texture_interface = new cTextureInterface();
}

int LoadRegistry(const char* folder) { return g_char_sys.LoadDataFromDir(folder); }

void CountSkins(int32_t counts[2][6], const char* const prefixes[2], const char* const parts[6]) {
    // Twelve is two sexes times six parts. The counts parameter is really a pointer, so its sizeof
    // would not give the size of the table.
    memset(counts, 0, sizeof(int32_t) * 12);
    for (unsigned i = 0; i < g_char_sys.GetSkElemsNo(SK_SKIN); ++i) {
        const char* name = g_char_sys.GetSkElem(SK_SKIN, i)->GetName();
        if (!name) continue;
        for (int sex = 0; sex < 2; ++sex)
            for (int part = 0; part < 6; ++part) {
                std::string prefix = std::string(prefixes[sex]) + parts[part];
                if (!strncmp(name, prefix.c_str(), prefix.size())) ++counts[sex][part];
            }
    }
}

}  // namespace contestant_characters
