// The two explanation screens of the main menu.
#pragma once

void showrules();
void howtoplay();
