#pragma once
// Files put in place whole, and the one name pattern of their temporary
// files. The program (the information file, the requirement copies) and the
// signing library write such a file under a temporary name in its own folder
// and rename it into place only when all of it is on disk; the temporary name
// is always
//
//     "." + the file's name + ".kuptol-" + six letters or digits
//
// for example ".1234.txt.kuptol-a8Zk3Q" beside "1234.txt". The information
// file is signed under its temporary name, so the library's signed file of
// it is a temporary file of that one (".." + "1234.txt.kuptol-a8Zk3Q" +
// ".kuptol-" + six more). A process killed on the way leaves such a file
// behind; the next "Finaliza" removes from ENVIO the regular files of this
// pattern whose file is one the program writes there
// (plat::BorraTemporales), and nothing else. Plain C++ on the POSIX calls, so
// that the signing library shares it.
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace temporales {

inline constexpr std::string_view kMarca = ".kuptol-";
// The signing library of earlier versions marked its temporary files so:
// "." + name + ".firma-" + six letters or digits.
inline constexpr std::string_view kMarcaFirma = ".firma-";
// The letters and digits that end a temporary name, chosen by mkostemp.
inline constexpr std::string_view kAlfabeto = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr std::size_t kAzar = 6;

// Makes a system call again for as long as a signal cuts it short (EINTR):
// `llamada` makes it and returns its answer, negative when it failed.
template <typename Llamada>
auto Reintenta(Llamada llamada) {
    for (;;) {
        const auto respuesta = llamada();
        if (respuesta >= 0 || errno != EINTR) return respuesta;
    }
}

// Whether a file name (no folder) is a temporary name of the file `archivo`
// (its name, no folder): the one this version gives it, the one the signing
// library gives the signed file of its temporary file, or the signing
// library's of earlier versions.
bool EsTemporalDe(std::string_view nombre, std::string_view archivo);

// The permissions of a file put in place. Where it replaces a regular file
// (a link is not followed) and `delAnterior` holds, that file's, with read
// and write for its owner: it keeps the mode its owner gave it. Otherwise
// `propios`, or without them those of any new file (read and write for all,
// less the umask).
struct Permisos {
    bool delAnterior = true;
    std::optional<mode_t> propios;
};

// A file written under a temporary name beside `destino` and renamed over it.
// The rename asks nothing of an earlier file of that name, whatever its mode,
// only of the folder. Until then that file stays as it was; a file never put
// in place is removed when this goes. The data is synced before the rename
// and the folder after it, so that after a power cut the name holds the new
// file or the earlier one.
class Reemplazo {
public:
    // Creates the temporary file with mkostemp, readable and writable by its
    // owner alone, and gives it its permissions before anything is written in
    // it: no one else can open it before it has the permissions it keeps. A
    // new file gets the mode the kernel gives any new file (read and write
    // for all, less the umask) when it is made. Abierto() tells whether it
    // could, and Error() then gives errno.
    explicit Reemplazo(std::string destino, Permisos permisos = {});
    ~Reemplazo();
    Reemplazo(const Reemplazo&) = delete;
    Reemplazo& operator=(const Reemplazo&) = delete;

    bool Abierto() const { return fd_ >= 0; }
    int Error() const { return error_; }
    // The temporary file's path while there is one.
    const std::string& Temporal() const { return temporal_; }
    bool Escribe(const char* datos, std::size_t n);
    // Syncs the file and closes it, without putting it in place: what is
    // written is on disk under the temporary name, for another program (the
    // signing library) to work on before Pon. False when that failed: the
    // temporary file is then gone.
    bool Termina();
    // Terminates the file when that is not done yet and renames it over
    // `destino`. False when any of that failed: `destino` is then as it was
    // and the temporary file is gone.
    bool Pon();
    // Gives up: the temporary file goes and nothing is put in place; Escribe,
    // Termina and Pon fail from then on.
    void Descarta();

private:
    std::string destino_;
    std::string carpeta_;
    std::string temporal_;
    int fd_ = -1;
    int error_ = 0;
    bool terminado_ = false;
};

}  // namespace temporales
