/*
 * Keeps one table that ties each import kind to its menu, dialog and command-line names and to who
 * asks for the options. The lookups search it linearly and hand out pointers or references into
 * it, which stay valid for the whole run.
 */
#include "import/import_kinds.h"

#include <array>

namespace delvaris {

namespace {

// The size must equal the number of rows: a spare element would be a zeroed entry of kind 0. Row
// order does not matter to the lookups; the menu takes its order from kImportMenuOrder.
constexpr std::array<ImportKindInfo, 13> kKinds = {{
    {ImportKind::FourDimensions, "MFI4D", "4 Dimensions (DOS)", "Import 4 Dimensions File", "4 Dimensions", "4d", true},
    {ImportKind::Opus, "MFIOP", "OPUS", "Import Opus File", "Opus", "opus", true},
    {ImportKind::Prometrix, "MFIPT", "Prometrix", "Import Prometrix File", "Prometrix", "prometrix", true},
    {ImportKind::PrometrixUv, "MFIPU", "Prometrix-UV", "Import Prometrix UV File", "Prometrix UV", "prometrix-uv",
     true},
    {ImportKind::Rudolph, "MFIRD", "Rudolph", "Import Rudolph ellipsometer File", "Rudolph ellipsometer", "rudolph",
     true},
    {ImportKind::Thermawave, "MFITO", "Thermawave Optiprobe", "Import Thermawave Optiprobe File",
     "Thermawave Optiprobe", "thermawave", true},
    {ImportKind::Plasmos, "MFIPM", "Plasmos", "Import Plasmos File", "Plasmos", "plasmos", false},
    {ImportKind::Jenoptik, "MFIJT", "Jenoptik Twin", "Import Jenoptik TWIN File", "Jenoptik TWIN", "jenoptik", false},
    {ImportKind::Nicolet, "MFIN", "Nicolet", "Import Nicolet File", "Nicolet", "nicolet", false},
    {ImportKind::Sopra, "MFIS", "SOPRA SE", "Import SOPRA SE File", "SOPRA SE", "sopra", true},
    {ImportKind::ResMap, "MFIcdres", "CDE ResMap", "Import CDE ResMap File", "CDE Resmap", "resmap", false},
    {ImportKind::Rs100, "MFIRS", "KLA Tencor RS-100", "Import KLA Tencor RS-100 File", "KLA Tencor RS-100", "rs100",
     false},
    {ImportKind::Ascii, "MFIascii", "ASCII", "Import ASCII File", "ASCII", "ascii", true},
}};

}  // namespace

// Compares as numbers, so an unused code such as 10 simply gives null.
const ImportKindInfo* FindImportKind(int16_t code) {
  for (const auto& k : kKinds)
    if (static_cast<int16_t>(k.kind) == code) return &k;
  return nullptr;
}

// The match is exact, case included: "opus" is found, "OPUS" is not.
const ImportKindInfo* FindImportKindByCliName(std::string_view name) {
  for (const auto& k : kKinds)
    if (k.cliName == name) return &k;
  return nullptr;
}

// Dereferences without a null check, so every enumerator needs its row in kKinds.
const ImportKindInfo& InfoOf(ImportKind kind) { return *FindImportKind(static_cast<int16_t>(kind)); }

}  // namespace delvaris
