// Entry of the generator: `generateur <output directory>` writes Images/... and Sons/... there.
#include "generateur.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <thread>
#include <vector>

namespace gen {

// The name is simply appended to the root, and ecrit_gif only opens the file, so the folder named
// in `relatif` must already exist; main creates them all before any picture is drawn.
void Dossier::gif(const std::string &relatif, const Toile &t, bool cle) const {
    ecrit_gif(t, racine + "/Images/" + relatif, cle);
}

}  // namespace gen

int main(int argc, char **argv) {
    // Exit codes: 2 for a wrong command line, 1 for a failed generation, 0 when everything was
    // written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const std::string racine = argv[1];
    try {
        for (const char *sous : {"Images/fond", "Images/caracteres", "Images/dialogue", "Images/divers",
                                 "Images/player", "Images/player2", "Images/troo", "Images/bombe",
                                 "Images/roquette", "Sons"})
            fs::create_directories(fs::path(racine) / sous);
        const gen::Dossier d{racine};
        // Each family is independent: draw them side by side.
        std::vector<std::exception_ptr> erreurs(8);
        std::vector<std::thread> fils;
        // These seven families plus the sounds fill the eight slots of `erreurs`; a new family
        // needs a larger vector.
        void (*familles[])(const gen::Dossier &) = {gen::genere_fond,    gen::genere_caracteres, gen::genere_dialogue,
                                                    gen::genere_divers,  gen::genere_etres,      gen::genere_bombes,
                                                    gen::genere_roquettes};
        size_t k = 0;
        for (auto famille : familles) {
            // `famille` and `k` are captured by value because both change while the threads start;
            // `d` and `erreurs` outlive the joins.
            fils.emplace_back([&, famille, k] {
                try {
                    famille(d);
                } catch (...) {
                    // An exception leaving a thread would end the program. Each thread writes only
                    // its own slot, so no lock is needed.
                    erreurs[k] = std::current_exception();
                }
            });
            ++k;
        }
        fils.emplace_back([&, k] {
            try {
                gen::genere_sons(racine);
            } catch (...) {
                erreurs[k] = std::current_exception();
            }
        });
        for (auto &f : fils) f.join();
        // Read only after all the joins. The lowest slot is reported, whichever thread failed
        // first, and later errors are dropped.
        for (auto &e : erreurs)
            if (e) std::rethrow_exception(e);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "generateur: %s\n", e.what());
        return 1;
    }
    return 0;
}
