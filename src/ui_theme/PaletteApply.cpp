/*
 * Reads the role colours from the palette's samples into this component's fields, then hands them
 * on from there to the scene's colour holder, the saved preferences and the tagged elements. The
 * samples must therefore be read before the other steps. A missing sample, holder or graphic is
 * reported and skipped while the rest goes on, but without a parent the call ends before anything
 * is changed.
 */
#include "ui_theme/PaletteApply.h"

#include "platform/base/Check.h"
#include "platform/base/NumberText.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/settings/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_theme/ColorManager.h"

using namespace engine;

namespace {

void AppendFixed3(std::string& out, float v) { out += FixedText(v, 3); }

} // namespace

// Puts the separator before each channel but the first, so 1, 0.5, 0, 1 becomes "RGBA(1.000,
// 0.500, 0.000, 1.000)".
std::string PaletteApply::ColorText(Color c) {
    std::string out = "RGBA(";
    const float parts[] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        if (i) out += ", ";
        AppendFixed3(out, parts[i]);
    }
    return out + ")";
}

void PaletteApply::ApplyColor() {
    Transform* palette = transform()->parent();
    SM_CHECK_SAY_OR_RETURN(
        palette, "PaletteApply: " + gameObject()->name() + " is not inside a palette; nothing applied", );
    paletteName = palette->gameObject()->name();
    // Saved ahead of the sampling, so the name is stored even if some samples turn out to be
    // missing.
    PlayerPrefs::SetString("paletteName", paletteName);

    // A missing sample keeps the role's colour of the last application rather than blanking it.
    auto sample = [&](const char* child, bool label, Color& into) {
        Transform* t = palette->Find(child);
        // Stays null both when the child is absent and when it lacks the wanted component, so one
        // check below covers the two cases.
        Graphic* g = nullptr;
        if (t)
            g = label ? static_cast<Graphic*>(t->gameObject()->GetComponent<Text>())
                      : static_cast<Graphic*>(t->gameObject()->GetComponent<Image>());
        if (SM_CHECK_SAY(g, "PaletteApply: palette " + paletteName + " has no sample " + child +
                                "; its colour is kept"))
            into = g->color();
    };
    sample("Image_BG_001", false, BG_001_color);
    sample("Image_BG_002", false, BG_002_color);
    sample("Image_Spot_001", false, Spot_001_color);
    sample("Image_Spot_002", false, Spot_002_color);
    sample("Image_Icon_001", false, Icon_001_color);
    sample("Text_001", true, Text_001_color);
    sample("Text_002", true, Text_002_color);

    // Found by object name, so renaming that object in the scene cuts the link; the elements are
    // still recoloured without it.
    GameObject* holderGo = GameObject::Find("UI_ColorManager");
    if (ColorManager* holder = holderGo ? holderGo->GetComponent<ColorManager>() : nullptr;
        SM_CHECK_SAY(holder, "PaletteApply: no UI_ColorManager in the scene; the palette is not kept")) {
        holder->BG_001 = BG_001_color;
        holder->BG_002 = BG_002_color;
        holder->Spot_001 = Spot_001_color;
        holder->Spot_002 = Spot_002_color;
        holder->Icon_001 = Icon_001_color;
        holder->Text_001 = Text_001_color;
        holder->Text_002 = Text_002_color;
    }

    // Of the seven colours, this is the one written to the preferences here.
    const std::string bgText = ColorText(BG_001_color);
    PlayerPrefs::SetString("BG_001", bgText);
    Log::Line(bgText);

    auto recolour = [](const char* tag, bool label, Color color, std::vector<Ref<GameObject>>& found) {
        // Emptied first, so a second application does not list the same elements twice. An element
        // is listed before its graphic is checked, so the list can also hold objects that kept
        // their colour.
        found.clear();
        for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
            found.emplace_back(go);
            Graphic* g = label ? static_cast<Graphic*>(go->GetComponent<Text>())
                               : static_cast<Graphic*>(go->GetComponent<Image>());
            if (SM_CHECK_SAY(g, "PaletteApply: " + go->name() + " is tagged " + tag + " but has no " +
                                    (label ? "text label" : "image")))
                g->SetColor(color);
        }
    };
    // The flag must match the one used when sampling the role: text roles are read from and
    // written to Text, the others Image.
    recolour("BG_001", false, BG_001_color, BG_001);
    recolour("BG_002", false, BG_002_color, BG_002);
    recolour("Spot_001", false, Spot_001_color, Spot_001);
    recolour("Spot_002", false, Spot_002_color, Spot_002);
    recolour("Icon_001", false, Icon_001_color, Icon_001);
    recolour("Text_001", true, Text_001_color, Text_001);
    recolour("Text_002", true, Text_002_color, Text_002);
}
