#pragma once

class QWidget;

// What every form of the workbench gets once its Designer file has built
// it: the controls keep their own font (KeepLayoutFont), the labels and
// check boxes marked "fitsText" in the form take the size of their text,
// every field with a label is read by that label's text, and each lamp by
// its cell (LampAccessibleName). Names set in the form are kept.
void SetUpForm(QWidget& root);
