/*
 * Holds a bank of 50 words for each level and copies ten of them, chosen by index, into the
 * caller's array. The three public functions differ only in the bank they pass to copywords. The
 * indexes come from gettenwords, which draws them from the seeded generator and makes them differ
 * before calling here. Moving or replacing a word therefore changes the puzzles that existing
 * seeds name.
 */
#include "puzzle/puzzle.h"

namespace {

// Index order matters: a drawn index names the same word on every build.
// clang-format off
const std::string easy[50] = {
    /*  0 */ "AFFECT", "ADOPT", "ASSUME", "BARE", "CAPITAL",
    /*  5 */ "ALTERNATE", "AMORAL", "SIGHT", "COMPOSE", "DUAL",
    /* 10 */ "EXTENT", "PHASE", "LITERAL", "FLARE", "FLAUNT",
    /* 15 */ "HEALTH", "IMPLY", "HOME", "INFER", "INSTANT",
    /* 20 */ "MEAN", "NAVAL", "PEAK", "PETAL", "PORE",
    /* 25 */ "QUOTE", "REGRET", "SACK", "SCRIMP", "TURBID",
    /* 30 */ "TORTURE", "WAVE", "EXPECT", "JAZZ", "JUMP",
    /* 35 */ "ERODE", "ACROSS", "FACT", "SERVE", "PURPOSE",
    /* 40 */ "OFTEN", "AMOUNT", "FAMILY", "BREAK", "RATIONAL",
    /* 45 */ "RULE", "STRICT", "SYSTEM", "DISPLAY", "GOAL",
};

// A word may stand in two banks, as FOUNDER does here and in hard, since one game draws from a
// single bank. Twice in the same bank, it could be chosen twice for one puzzle.
const std::string medium[50] = {
    /*  0 */ "CENSOR", "ALLUDE", "PRESUME", "BRIDAL", "CONFIDENT",
    /*  5 */ "CONCURRENT", "CIVET", "DECENT", "DISCREET", "EMIGRATE",
    /* 10 */ "EMINENT", "ENVELOPE", "LAWYER", "FOUNDER", "HISTORIC",
    /* 15 */ "MARTIAL", "INSTANCE", "MEDIAN", "TRYST", "PALLET",
    /* 20 */ "PARAMETER", "PERSONAL", "PREMIERE", "PRESIDENT", "FICTION",
    /* 25 */ "RELUCTANT", "SENSUAL", "CONSCIOUS", "VENAL", "ADJOURN",
    /* 30 */ "PRICK", "EXAMPLE", "ANOTHER", "UPDATE", "DETAILS",
    /* 35 */ "PLANNING", "DEFINE", "MANAGER", "INFLUENCE", "INVOLVE",
    /* 40 */ "IMPORT", "SURFACE", "PAVILION", "RUMOUR", "CHAMPION",
    /* 45 */ "CULTURE", "DINNER", "MONEY", "STUDENT", "YOUNG",
};

// Words need capitals, because the filler letters are A to Z, and at most 15 letters, or
// WordsIntoGrid leaves them out. A list shorter than 50 would still compile and end in empty
// strings.
const std::string hard[50] = {
    /*  0 */ "COMPLEMENT", "ABHORRENT", "ALLUSION", "ANECDOTE", "CONSCIOUS",
    /*  5 */ "ECONOMIC", "IMMINENT", "EPIDEMIC", "SYMPATHY", "EXERCISE",
    /* 10 */ "EXPEDIENT", "FOUNDER", "INCREDIBLE", "INDICT", "INSIDIOUS",
    /* 15 */ "AVERAGE", "PRACTICAL", "INVOLUTES", "PRINCIPLE", "RESPECT",
    /* 20 */ "RETIECENT", "CATEGORY", "LABOUR", "EXTEND", "COMPENSATE",
    /* 25 */ "WORKER", "PAYMENT", "CURRENT", "MEDICAL", "FACILITY",
    /* 30 */ "AFFILIATE", "COMPLAINT", "REFUSAL", "CONTACTOR", "PERMANENT",
    /* 35 */ "INSTITUTE", "DEMAND", "BELIEVE", "DEFICIT", "MAINTAIN",
    /* 40 */ "APPEASE", "DEDICATE", "EXISTING", "MUTUAL", "MONETARY",
    /* 45 */ "BACKGROUND", "POPULATION", "OFFENDER", "DEFAULT", "GARBAGE",
};
// clang-format on

std::string* copywords(const std::string bank[], std::string chosen[], const int a[]) {
  // Nothing is checked here: both arrays need ten places and each index must be 0 to 49. With the
  // easy bank, a[0] = 33 makes chosen[0] JAZZ.
  for (int i = 0; i < 10; i++) chosen[i] = bank[a[i]];
  return chosen;
}

}  // namespace

std::string* easywords(std::string chosen[], const int a[]) { return copywords(easy, chosen, a); }
std::string* medwords(std::string chosen[], const int a[]) { return copywords(medium, chosen, a); }
std::string* hardwords(std::string chosen[], const int a[]) { return copywords(hard, chosen, a); }
