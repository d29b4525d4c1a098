// Stand-in for the previous generation's exporter: in its current folder it
// copies Recupera.fuente to Recupera.txt byte for byte. It takes no arguments
// and reads no environment; without Recupera.fuente it writes nothing and
// ends with 1.
#include <fstream>
#include <iterator>
#include <string>

int main() {
    std::ifstream fuente("Recupera.fuente", std::ios::binary);
    if (!fuente) return 1;
    const std::string datos((std::istreambuf_iterator<char>(fuente)), std::istreambuf_iterator<char>());
    if (fuente.bad()) return 1;
    std::ofstream salida("Recupera.txt", std::ios::binary | std::ios::trunc);
    salida.write(datos.data(), static_cast<std::streamsize>(datos.size()));
    salida.close();
    return salida ? 0 : 1;
}
