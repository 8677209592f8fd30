#pragma once
// What a screen reader finds in a check list view: a list of rows, each one item named by
// its columns and its mark.

#include <QAccessible>
#include <functional>

namespace kalv {

// Installed once, before the first check list view is asked for its interface.
void InstallCheckListAccessibility();

// Whether a screen reader listens, or a test's sink stands in for one.
bool CheckListHeard();
// Sends an event of a check list to the screen reader, or to the test's sink.
void TellCheckList(QAccessibleEvent& event);
using CheckListEventSink = std::function<void(QAccessibleEvent&)>;
void SetCheckListEventSink(CheckListEventSink sink);

}  // namespace kalv
