/*
 * Gives templates a component to bind events to: Reflect publishes one method per kind of value,
 * each of which counts the call and keeps the last value. Tests then read the fields directly.
 */
#pragma once
// A component that records the values events bound to it by templates deliver.
#include <string>

#include "engine/core/Reflection.h"

namespace uitest {

class ValueProbe : public bb::Component {
    BB_COMPONENT(ValueProbe)
public:
    // Templates name these strings as "method", so a renamed handler needs its string and the
    // templates changed together.
    static void Reflect(bb::TypeBuilder<ValueProbe>& t) {
        t.Method("OnFloat", &ValueProbe::OnFloat)
            .Method("OnBool", &ValueProbe::OnBool)
            .Method("OnInt", &ValueProbe::OnInt)
            .Method("OnText", &ValueProbe::OnText)
            .Method("OnAny", &ValueProbe::OnAny);
    }
    // Counts calls of every handler together, so it also shows a repeated event whose value did
    // not change.
    int calls = 0;
    float lastFloat = -1;
    bool lastBool = false;
    int lastInt = -1;
    std::string lastText;
    void OnFloat(float v) { ++calls, lastFloat = v; }
    void OnBool(bool v) { ++calls, lastBool = v; }
    void OnInt(int v) { ++calls, lastInt = v; }
    void OnText(const std::string& v) { ++calls, lastText = v; }
    void OnAny() { ++calls; }
};

}  // namespace uitest
