#pragma once

// Shows a main window and waits until the workspace picture has the control's size, as
// every window test needs before it presses anything.

#include "ui/main_window.h"
#include "ui/workspace_view.h"

#include <QtTest>

inline void showAndWait(TForm1& form) {
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.scene().picture().size(), form.Image1->size());
}
