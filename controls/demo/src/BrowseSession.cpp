#include "BrowseSession.h"

#include <QPixmap>
#include <QWidget>
#include <stdexcept>

#include "ArticleTable.h"
#include "BrowseSteps.h"

namespace vorax::browse {
namespace {

class Camera {
 public:
  explicit Camera(std::filesystem::path Folder) : folder_(std::move(Folder)) {
    std::filesystem::create_directories(folder_);
  }
  void Take(const vcl::TForm& Form, const std::string& Name, const std::string& Shows) {
    const std::filesystem::path file = folder_ / (std::to_string(pictures_.size() + 1) + "-" + Name + ".png");
    if (!Form.Widget()->grab().save(QString::fromStdString(file.string()), "PNG")) {
      throw std::runtime_error("cannot write " + file.string());
    }
    pictures_.push_back({file, Shows});
  }
  std::vector<Picture> Pictures() const { return pictures_; }

 private:
  std::filesystem::path folder_;
  std::vector<Picture> pictures_;
};

}  // namespace

std::vector<Picture> RunBrowseSession(TfmBrowse& Window, const std::filesystem::path& Folder) {
  ShowActive(Window);
  Camera camera(Folder);
  BrowseSteps steps(Window);
  HandlePending();
  camera.Take(Window, "megnyitva", "the articles in the order of their names");
  steps.Search("Kalap");
  camera.Take(Window, "kereses", "\"Kalap\" typed into the search edit: the grid and the edits on the first match");
  steps.PickOrder("Egységár szerint, csökkenő");
  camera.Take(Window, "sorrend", "the order selector on prices, highest first");
  steps.ClickTitle(kArticleNumber);
  camera.Take(Window, "fejlec", "the article number's title clicked: ordered by article number, the sort mark on it");
  steps.AppendToEdit(*Window.edMegnevezes, " (akció)");
  camera.Take(Window, "szerkesztes", "\" (akció)\" typed at the end of the name");
  steps.Navigate(bkNext);
  camera.Take(Window, "kovetkezo", "the navigator's next button: the edited name posted, the next article current");
  steps.HideColumn("Felvétel", [&](TfmVORAXGridSetup& Dialog) {
    camera.Take(Dialog, "oszlopok", "the column setup, Felvétel moved to the hidden columns");
  });
  camera.Take(Window, "oszlop-rejtve", "the grid without the Felvétel column");
  return camera.Pictures();
}

}  // namespace vorax::browse
