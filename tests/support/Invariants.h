// What must hold in a bank whatever was done to it, and however the work was interrupted.
#pragma once

#include "bank/Bank.h"

// One line for each broken rule of the questions, the subjects and their topic tables; none in a sound bank.
QStringList BrokenInvariants(TBank& bank);
