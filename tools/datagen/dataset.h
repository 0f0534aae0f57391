// The data set being written: every data file with its label, collected by
// the content steps and written out at the end as loose files, the stored
// archive and the main XML file "Zantrio.xml" with its file table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

typedef std::vector<uint8_t> Bytes;

struct DataFile {
    std::string label;  // the file table label ("GUI", "TEXT" ...); may be empty
    std::string group;  // the file table group it is listed in
    std::string path;   // relative to the data folder
    Bytes bytes;
    bool loose;         // written as a file; else only inside the archive
    bool inArchive;     // also (or only) stored in the archive
};

class DataSet {
public:
    DataSet(const std::string& sources, const std::string& folder) : sources_(sources), folder_(folder) {}

    // Adds a labelled data file. A file that is not loose lives only in the
    // archive; a loose file may also be copied into it.
    void Add(const std::string& label, const std::string& path, const Bytes& bytes, bool loose = true,
             bool inArchive = false, const std::string& group = "data");
    // A file outside the file table (character files, the computer
    // contestants file): always loose.
    void AddUnlisted(const std::string& path, const Bytes& bytes);

    const std::string& Sources() const { return sources_; }
    const std::string& Folder() const { return folder_; }
    const std::vector<DataFile>& Files() const { return files_; }
    // Reads a source file from data/; empty when missing (and says so).
    Bytes ReadSource(const std::string& relative, bool* ok = nullptr) const;

private:
    std::string sources_, folder_;
    std::vector<DataFile> files_;
};

// Content steps, each in its own source file.
bool WriteTextures(DataSet& set);
bool WriteModels(DataSet& set);
bool WriteMenuPictures(DataSet& set);  // the road trip's map and pins, the calendar's day cells
bool WriteFonts(DataSet& set);
bool WriteTexts(DataSet& set);
bool WriteScreens(DataSet& set);
bool WriteGameScreens(DataSet& set);  // the game's screens, from the binding table
bool WriteGameData(DataSet& set);
bool WriteSounds(DataSet& set);
bool WriteCharacters(DataSet& set);

// Writes loose files, the archive and "Zantrio.xml" into the folder.
bool Finish(const DataSet& set);

// Small helpers shared by the steps.
Bytes ToBytes(const std::string& text);
bool WriteFile(const std::string& path, const Bytes& bytes);
bool MakeFolders(const std::string& path);  // like mkdir -p

}  // namespace datagen
