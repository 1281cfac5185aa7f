#pragma once

class QTextEdit;

namespace NVKGlobal {

// Asks for a colour and gives it to the selected text, or to the text typed next.
void chooseTextColor(QTextEdit& target);
// The same for the text's background; text that has one is first offered to lose it.
void chooseBackgroundColor(QTextEdit& target);

} // namespace NVKGlobal
