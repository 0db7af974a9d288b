// The interfaces and the slot base as the client library's compiler lays them
// out: compiled on its own by clang in Microsoft's mode, with a constructor
// per class so that each virtual table is built (and dumped).
#include "steamworks/isteamapps.h"
#include "steamworks/isteamfriends.h"
#include "steamworks/isteamremotestorage.h"
#include "steamworks/isteamuser.h"
#include "steamworks/isteamuserstats.h"
#include "steamworks/isteamutils.h"
#include "steamworks/steam_api.h"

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
