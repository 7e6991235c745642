#pragma once
// The creator's driver entries:
//   query {"query": "mods"}      the player's mods as the record stores them (AllMods)
//   step  {"pick": "FILE.png"}   answers the open picture pick with that file, as a tap on it in the
//                                picture browser would (1 frame)

namespace bb {
class ScriptDriver;
}

namespace game {
void RegisterCreatorDriver(bb::ScriptDriver& driver);
}
