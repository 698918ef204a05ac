#pragma once

// Another program takes the focus: no window of this one stays active. (The offscreen
// platform leaves no window active once the active window hides.) Fails the test when
// one does.
void LoseFocusToAnotherProgram();
