#pragma once

class LocalServer;
class QApplication;
class Tfrm_Main;

// From launch to the end of the message loop: one running copy per user,
// splash, the windows of the whole run, the start view.
int runProgram(QApplication &app);

// Requests of other programs reach the window: coming to the front, showing
// an address by ID (through the gate of the window's services), the values
// of the current address.
void connectRequests(LocalServer &server, Tfrm_Main &window);
