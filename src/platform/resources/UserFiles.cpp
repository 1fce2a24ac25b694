#include "platform/resources/UserFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Reads the file from the page's file system and clicks a link to it: the browser's download.
// The page's copy goes: the player cannot reach it, and kept it would fill the browser's
// storage a picture at a time and be written back with every save.
EM_JS(int, sm_offer_download, (const char* path, const char* mime), {
    try {
        const name = UTF8ToString(path);
        const bytes = FS.readFile(name);
        FS.unlink(name);
        const url = URL.createObjectURL(new Blob([bytes], {
            type:
                UTF8ToString(mime)
        }));
        const link = document.createElement("a");
        link.href = url;
        link.download = name.substring(name.lastIndexOf("/") + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(
            function() { URL.revokeObjectURL(url); }, 10000);
        return 1;
    } catch (e) {
        return 0;
    }
});
#endif

namespace engine {

bool OfferFileToPlayer(const std::string& path, const std::string& mimeType) {
#ifdef __EMSCRIPTEN__
    return sm_offer_download(path.c_str(), mimeType.c_str()) != 0;
#else
    (void)path;
    (void)mimeType;
    return true;
#endif
}

bool FilesGoAsDownloads() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

} // namespace engine
