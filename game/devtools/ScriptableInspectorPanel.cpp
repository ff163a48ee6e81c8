/*
 * Draws the editor window anew each frame from the row objects, which hold the state between
 * frames. Draw groups the rows into records, applies the filter and calls DrawValue for each
 * visible field. DrawValue chooses a widget by field kind and sends edits through the row's
 * TextInput, whose change notification leads to the record. Export and close presses are only
 * reported in the Result, so the caller acts on them once drawing is over.
 */
#include "game/devtools/ScriptableInspectorPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/data/FieldInfo.h"
#include "engine/data/TextForm.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextInput.h"
#include "game/devtools/ScriptableInspectorFieldWidget.h"
#include "game/devtools/ScriptableInspectorNameWidget.h"

namespace game {

namespace {

using engine::FieldKind;

// ImGui edits a local copy, and SetText runs only on frames where the user changed it. Calling it
// on the input's own string would bypass the change notification.
void TextBox(const char* id, engine::TextInput& input) {
    std::string text = input.Text();
    // In ImGui a width of -FLT_MIN stretches the item to the right edge of the available space.
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Raised on every keystroke, so the record sees each prefix typed.
    if (ImGui::InputText(id, &text))
        input.SetText(text);
}

// A widget that picks a value writes it through the box, starting from the value the record holds,
// so picking again after a refused pick still notifies.
void Pick(engine::TextInput& input, const engine::FieldInfo& field, std::string value) {
    input.SetTextWithoutNotify(field.GetText());
    input.SetText(std::move(value));
}

// The parse result is ignored: value starts at 0, so a parse that writes nothing gives 0.
float Number(const engine::FieldInfo& field) {
    double value = 0.0;
    (void)engine::text::ParseDouble(field.GetText(), value);
    return static_cast<float>(value);
}

// Needs a row whose TargetField is not null; Draw collects no others. The widget ids here are the
// same for every row, so the caller must have pushed an id of its own for the row.
void DrawValue(ScriptableInspectorFieldWidget& row) {
    const engine::FieldInfo& field = *row.TargetField();
    engine::TextInput* input = row.field;
    switch (field.Kind()) {
        case FieldKind::Bool: {
            // Any text other than exactly "true" shows as unchecked.
            bool value = field.GetText() == "true";
            if (input != nullptr && ImGui::Checkbox("##value", &value))
                Pick(*input, field, value ? "true" : "false");
            return;
        }
        case FieldKind::Enum: {
            // A copy, so the highlighted choice is still compared with the value from before the
            // list was drawn, even after Pick has changed the record inside the loop.
            const std::string current = field.GetText();
            ImGui::SetNextItemWidth(-FLT_MIN);
            if (input != nullptr && ImGui::BeginCombo("##value", current.c_str())) {
                for (const std::string& choice : field.Choices())
                    if (ImGui::Selectable(choice.c_str(), choice == current))
                        Pick(*input, field, choice);
                ImGui::EndCombo();
            }
            return;
        }
        case FieldKind::Color: {
            const auto& parts = field.Parts();
            const auto& inputs = row.PartInputs();
            // Alpha starts at 1, so a colour with three parts is drawn opaque. With three inputs
            // the write loop below also stops before alpha.
            float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            for (std::size_t i = 0; i < parts.size() && i < 4; ++i)
                color[i] = Number(parts[i]);
            ImGui::SetNextItemWidth(-FLT_MIN);
            // A change to one channel sends all the components, each through its own box, so the
            // record is updated one component at a time.
            if (ImGui::ColorEdit4("##value", color, ImGuiColorEditFlags_Float))
                for (std::size_t i = 0; i < inputs.size() && i < 4; ++i)
                    Pick(*inputs[i], parts[i], engine::text::FormatFloat(color[i]));
            return;
        }
        case FieldKind::Vector: {
            const auto& inputs = row.PartInputs();
            const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
            // The gaps are taken off before dividing. With three boxes, a spacing of 4 and 308
            // available, each box is (308 - 8) / 3 = 100 wide.
            const float width =
                (ImGui::GetContentRegionAvail().x - spacing * static_cast<float>(inputs.size() - 1)) /
                static_cast<float>(inputs.size());
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                // All the boxes share the id "##part"; the pushed index keeps them apart.
                ImGui::PushID(static_cast<int>(i));
                if (i > 0)
                    ImGui::SameLine(0.0f, spacing);
                // Taken from the box and not from the record, so a half-typed text that does not
                // convert yet is not replaced while typing goes on.
                std::string text = inputs[i]->Text();
                ImGui::SetNextItemWidth(width);
                if (ImGui::InputText("##part", &text))
                    inputs[i]->SetText(text);
                ImGui::PopID();
            }
            return;
        }
        // Items are shown for reading only. The node's id is fixed and separate from its title, so
        // it stays open when the item count in the title changes.
        case FieldKind::List: {
            const std::vector<std::string> items = field.ItemTexts();
            const std::string title = std::to_string(items.size()) + " item(s)";
            if (ImGui::TreeNode("##items", "%s", title.c_str())) {
                for (const std::string& item : items)
                    ImGui::TextWrapped("%s", item.c_str());
                ImGui::TreePop();
            }
            return;
        }
        // Remaining kinds get a text box if the field is editable and the row has one; otherwise
        // the value is shown dimmed.
        default:
            if (field.IsEditable() && input != nullptr)
                TextBox("##value", *input);
            else
                ImGui::TextDisabled("%s", field.GetText().c_str());
            return;
    }
}

}  // namespace

// Must be called within an ImGui frame. The caller owns the filter string, which is edited in
// place and so lasts from frame to frame.
ScriptableInspectorPanel::Result ScriptableInspectorPanel::Draw(engine::GameObject& rows, std::string& filter,
                                                                const std::string& status) {
    Result result;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Below the top-left corner, so the three taps that close the editor still reach the game.
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.03f, display.y * 0.08f), ImGuiCond_FirstUseEver);
    // Position and size apply only on first use, so a window the user has moved or resized keeps
    // its place.
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.94f, display.y * 0.6f), ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Record editor", &open)) {
        ImGui::SetNextItemWidth(-FLT_MIN);
        ImGui::InputTextWithHint("##filter", "Filter fields (name, or -name to hide)", &filter);
        if (!status.empty())
            ImGui::TextWrapped("%s", status.c_str());
        // Built after the filter box is drawn, so a keystroke affects the rows in the same frame.
        // Commas separate several terms.
        const ImGuiTextFilter textFilter(filter.c_str());
        // Rows in order: each heading, then the fields of its record.
        struct Record {
            ScriptableInspectorNameWidget* heading;
            std::vector<ScriptableInspectorFieldWidget*> fields;
        };
        // Rebuilt on each call; the pointers refer to components of the live rows and must not be
        // kept past it.
        std::vector<Record> records;
        for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
            engine::GameObject& row = rows.GetChild(i);
            // A heading starts a new group and a field row joins the latest one. Field rows before
            // the first heading, or not yet set up, are left out.
            if (auto* heading = row.GetComponent<ScriptableInspectorNameWidget>())
                records.push_back(Record{heading, {}});
            else if (auto* field = row.GetComponent<ScriptableInspectorFieldWidget>();
                     field != nullptr && field->TargetField() != nullptr && !records.empty())
                records.back().fields.push_back(field);
        }
        for (std::size_t r = 0; r < records.size(); ++r) {
            const std::string& name = records[r].heading->Name();
            // While filtering, only records with a matching field show, opened.
            if (textFilter.IsActive()) {
                // A record without fields never matches, so it is hidden while a filter is active.
                const bool matches = std::any_of(
                    records[r].fields.begin(), records[r].fields.end(),
                    [&](auto* field) { return textFilter.PassFilter(field->TargetField()->Name().c_str()); });
                if (!matches)
                    continue;
                // Applies to the next item only, so it must come directly before the header. Being
                // repeated every frame, it also keeps the header from staying collapsed while
                // filtering.
                ImGui::SetNextItemOpen(true);
            }
            // The index separates records with equal names, such as one listed twice. It counts
            // filtered-out records too, so a header keeps its id and its open state as the filter
            // changes.
            ImGui::PushID(static_cast<int>(r));
            if (ImGui::CollapsingHeader(name.c_str())) {
                if (ImGui::SmallButton("Export"))
                    result.exportRecord = name;
                // EndTable may be called only when BeginTable returned true, hence its place
                // inside the block.
                if (ImGui::BeginTable("fields", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_Resizable)) {
                    ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthStretch, 0.45f);
                    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch, 0.55f);
                    for (std::size_t f = 0; f < records[r].fields.size(); ++f) {
                        ScriptableInspectorFieldWidget& field = *records[r].fields[f];
                        const engine::FieldInfo& info = *field.TargetField();
                        // An empty filter passes every name, so this needs no separate test for an
                        // active filter.
                        if (!textFilter.PassFilter(info.Name().c_str()))
                            continue;
                        ImGui::PushID(static_cast<int>(f));
                        ImGui::TableNextRow();
                        ImGui::TableNextColumn();
                        ImGui::TextUnformatted(info.Name().c_str());
                        if (ImGui::IsItemHovered())
                            ImGui::SetTooltip("%s", info.TypeName().c_str());
                        ImGui::TableNextColumn();
                        DrawValue(field);
                        ImGui::PopID();
                    }
                    ImGui::EndTable();
                }
            }
            ImGui::PopID();
        }
    }
    // ImGui requires End after every Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
    result.closeRequested = !open;
    return result;
}

}  // namespace game
