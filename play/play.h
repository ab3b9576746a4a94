// One whole game, from the player's name to the result.
#pragma once

void playgame();
