#pragma once
// The bone page's 32 flag buttons, one per bit of the bone's flags word.

#include "app/form/ui_mainwindow.h"

namespace Ui {

// The buttons are made in this order, which is their focus order and the order of their
// members.
inline constexpr int kFlagButtonOrder[32] = {2,  8,  16, 17, 14, 0,  3,  11, 18, 13, 4,
                                             9,  15, 7,  6,  10, 12, 1,  5,  20, 26, 22,
                                             23, 29, 21, 28, 24, 31, 19, 27, 30, 25};

// The member of each button, by bit.
inline QPushButton* MainWindow::*const kFlagButtons[32] = {
    &MainWindow::btnNodeFlags0,  &MainWindow::btnNodeFlags1,  &MainWindow::btnNodeFlags2,
    &MainWindow::btnNodeFlags3,  &MainWindow::btnNodeFlags4,  &MainWindow::btnNodeFlags5,
    &MainWindow::btnNodeFlags6,  &MainWindow::btnNodeFlags7,  &MainWindow::btnNodeFlags8,
    &MainWindow::btnNodeFlags9,  &MainWindow::btnNodeFlags10, &MainWindow::btnNodeFlags11,
    &MainWindow::btnNodeFlags12, &MainWindow::btnNodeFlags13, &MainWindow::btnNodeFlags14,
    &MainWindow::btnNodeFlags15, &MainWindow::btnNodeFlags16, &MainWindow::btnNodeFlags17,
    &MainWindow::btnNodeFlags18, &MainWindow::btnNodeFlags19, &MainWindow::btnNodeFlags20,
    &MainWindow::btnNodeFlags21, &MainWindow::btnNodeFlags22, &MainWindow::btnNodeFlags23,
    &MainWindow::btnNodeFlags24, &MainWindow::btnNodeFlags25, &MainWindow::btnNodeFlags26,
    &MainWindow::btnNodeFlags27, &MainWindow::btnNodeFlags28, &MainWindow::btnNodeFlags29,
    &MainWindow::btnNodeFlags30, &MainWindow::btnNodeFlags31};

} // namespace Ui
