#pragma once
// The plant lab's configuration editor: the configuration as loaded from a file, the values
// the designer is editing (the draft), and the last configuration that passed the loader's
// checks (the applied one), from which the plant regrows.
//
// Every edit goes through the loader: the draft field is written into the applied
// configuration's text (app/data/TreeConfigWriter.h) and read back with ParseTreeConfig, so the
// editor accepts exactly what the game would load. An edit that fails keeps its value in the
// draft, shown beside its field with the loader's message, and never reaches the applied
// configuration or the plant. Values outside a field's slider bounds are kept as they are.
//
// Saving writes the applied configuration over its file (atomically, in the file's layout);
// it is refused while a field holds an invalid edit, so a saved file always loads.
//
// The operations work without any GUI (tests and scripts edit through them); Draw() shows the
// editor as a Dear ImGui window inside an open GUI frame.

#include <map>
#include <optional>
#include <string>

#include "app/data/TreeConfigFields.h"
#include "app/data/TreeConfigLoader.h"

namespace app {

class TreeConfigEditor {
public:
    // Loads `file` with the game's loader (ConfigError when bad; the editor then keeps what it
    // had). Clears every edit and error.
    void Load(const std::string& file);

    // Edits of the field `name` (std::invalid_argument for an unknown name or a name of
    // another kind). Each returns true when the edit was applied, false when the loader
    // refused it (FieldError(name) then says why).
    bool SetNumber(const std::string& name, float value);
    bool SetRange(const std::string& name, platform::Vector2 value);
    bool SetCurve(const std::string& name, const platform::Curve& value);
    bool SetGradient(const std::string& name, const platform::Gradient& value);
    bool SetTemplate(const std::string& name, const std::string& templateName);

    // The loader's message for the draft value of `name` ("expected a number above 0"), or none.
    std::optional<std::string> FieldError(const std::string& name) const;
    bool HasErrors() const { return !errors_.empty(); }

    // Writes the applied configuration over the file it came from (or over `file`, which it
    // then comes from). false and `error` filled when a field holds an invalid edit or the
    // write fails; nothing is written then.
    bool Save(std::string& error);
    bool SaveAs(const std::string& file, std::string& error);

    // The text Save would write.
    std::string AppliedText() const;
    // The applied configuration, ready for a plant: a copy (the plant consumes its config).
    LoadedTreeConfig Applied() const;
    const TreeConfigData& Draft() const { return draft_; }
    const TemplateChoice& DraftTemplates() const { return draftTemplates_; }
    const std::string& File() const { return applied_.file; }
    // Counts applied changes: the plant regrows when it moves.
    int Revision() const { return revision_; }
    // Whether the applied configuration differs from the file.
    bool Unsaved() const { return unsaved_; }

    // Shows `text` on the window's status line (the lab's failed loads).
    void ReportStatus(std::string text) { status_ = std::move(text); }

    // Draws the editor window (a GUI frame must be open). `seed` is the lab's seed, edited in
    // the window; `fileToLoad` gets the path the designer asked to load (the lab loads it).
    void Draw(int& seed, std::string& fileToLoad);

private:
    // The draft of `field` has changed: try it on the applied configuration.
    bool Edited(const ConfigField& field);
    const ConfigField& Require(const std::string& name, ConfigFieldKind kind) const;

    LoadedTreeConfig applied_;                   // last accepted; its text in appliedText_
    std::string appliedText_;                    // the file's text with the accepted edits
    TreeConfigData draft_;                       // what the fields show
    TemplateChoice draftTemplates_;              // the template names the fields show
    std::map<std::string, std::string> errors_;  // field name -> the loader's message for its draft
    int revision_ = 0;
    bool unsaved_ = false;
    std::string status_;    // the last save or load, for the window's status line
    std::string loadPath_;  // the window's "load" text box
};

}  // namespace app
