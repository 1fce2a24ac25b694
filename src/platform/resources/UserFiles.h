// Files the player keeps (pictures saved from the game): on the desktop they stay where the game
// wrote them; in the browser the page offers the file as a download, since the page's own files
// live in its storage where the player cannot reach them (the page's copy goes once offered).
#pragma once
#include <string>

namespace engine {

// Hands a file the game has written to the player. True when it is theirs now (on the desktop,
// always; in the browser, once the download was offered).
bool OfferFileToPlayer(const std::string& path, const std::string& mimeType);

// Whether saved files go to the player as downloads rather than staying in the data folder.
bool FilesGoAsDownloads();

} // namespace engine
