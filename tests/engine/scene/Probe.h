/*
 * Turns the order of component callbacks into strings that a test can compare with an expected
 * list. Each override records its line through Note before its hook, if it has one, is run, so
 * whatever the hook writes to the same journal comes after the callback's own line.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace test {

/// Writes "<name>.<callback>" into a shared journal for every callback it gets.
class Probe : public engine::Component {
public:
    Probe(std::vector<std::string>& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Left empty unless a test sets them; calling an empty std::function throws, hence the check
    // before each call.
    std::function<void()> onUpdate;
    std::function<void()> onStart;
    std::function<void()> onLateUpdate;
    std::function<void()> onFixedUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart)
            onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        Note("LateUpdate");
        if (onLateUpdate)
            onLateUpdate();
    }
    void FixedUpdate() override {
        Note("FixedUpdate");
        if (onFixedUpdate)
            onFixedUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* callback) { _journal.push_back(_name + "." + callback); }

    // Kept by reference, so the journal has to outlive the probe, its OnDisable and OnDestroy
    // lines included.
    std::vector<std::string>& _journal;
    std::string _name;
};

}  // namespace test
