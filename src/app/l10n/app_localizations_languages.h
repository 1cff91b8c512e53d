#pragma once

#include "l10n/app_localizations.h"

// The one shared catalogue of each language, defined in
// app_localizations_<code>.cpp. Reached through lookupS.
const S &sAr();
const S &sDe();
const S &sEn();
const S &sEs();
const S &sFr();
const S &sHi();
const S &sIt();
const S &sJa();
const S &sKo();
const S &sNl();
const S &sPl();
const S &sPt();
const S &sRu();
const S &sTr();
const S &sZh();
