// The interfaces and the slot base as the client library's compiler lays them
// out: compiled on its own by clang in Microsoft's mode, with a constructor
// per class so that each virtual table is built (and dumped).
#include "isteamapps.h"
#include "isteamfriends.h"
#include "isteamremotestorage.h"
#include "isteamuser.h"
#include "isteamuserstats.h"
#include "isteamutils.h"
#include "steam_api.h"

#define PROBE(type)          \
  struct Probe##type : type { \
    Probe##type();            \
  };                          \
  Probe##type::Probe##type() {}

PROBE(CCallbackBase)
PROBE(ISteamApps)
PROBE(ISteamFriends)
PROBE(ISteamRemoteStorage)
PROBE(ISteamUser)
PROBE(ISteamUserStats)
PROBE(ISteamUtils)
