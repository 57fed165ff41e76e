/*
 * Clicks the panel of a new workbench and expects field Mo shown.
 */
#include "workbench.h"

#include <gtest/gtest.h>

TEST(Smoke, StartsUp) {
    wb::Workbench wb;
    wb::Panel1Click(wb);
    EXPECT_TRUE(wb.panel.Shown(wb::WordField::Mo));
}
