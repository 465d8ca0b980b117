// The shared test main with a QApplication, for widget tests. The switch is
// defined here rather than on the command line, so that the precompiled
// header built with this file serves the widget tests too.
#define QUILLET_TEST_WIDGETS
#include "TestMain.cpp"
