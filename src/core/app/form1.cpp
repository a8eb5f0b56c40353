/*
 * Tracks the focused control and routes clicks and named procedures to callbacks registered at run
 * time. Registering again for the same control or name replaces the earlier callback.
 */
#include "app/form1.h"

namespace zorvel {

Form1::Form1(Ports ports, std::string programFolder)
    : ports_(ports), programFolder_(std::move(programFolder)) {
    buildDesign();
    registerDesignHandlers();
}

// A refusal leaves the previous focus in place; a success raises the revision even if the control
// already had the focus.
bool Form1::setFocus(Control& control) {
    if (!control.effectivelyVisible() || !control.effectivelyEnabled()) return false;
    focused_ = &control;
    ++focusRevision_;
    return true;
}

void Form1::setProcedure(const std::string& name, Procedure procedure) {
    procedures_[name] = std::move(procedure);
}

void Form1::call(const std::string& name) {
    auto it = procedures_.find(name);
    if (it != procedures_.end() && it->second) it->second(*this);
    // Runs even when the name has no procedure.
    if (afterProcedure_) afterProcedure_(*this);
}

void Form1::setClickHandler(const Control& control, std::function<void()> handler) {
    clickHandlers_[&control] = std::move(handler);
}

void Form1::click(const Control& control) {
    if (!control.effectivelyEnabled()) return;
    auto it = clickHandlers_.find(&control);
    if (it != clickHandlers_.end() && it->second) it->second();
}

}  // namespace zorvel
