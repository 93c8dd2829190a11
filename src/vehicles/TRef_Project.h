#pragma once

#include "ui/DataWindow.h"
#include "ui/EntryLifecycle.h"

#include <QHash>
#include <QSqlRecord>

class EnterOrder;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class PagedListModel;
class PickerPage;
class QSqlQueryModel;
class QStackedWidget;
class QTableView;
class RecordNavigator;

// The vehicle register: one vehicle at a time in a form, with the type and owner pickers, the
// vehicle search and the photograph chosen from the picture folder. Its entry runs on the entry
// lifecycle; the pickers, the search and the picture page are overlays of it.
class TRef_Project : public DataWindow
{
    Q_OBJECT
public:
    using Mode = EntryLifecycle::Mode;
    enum Page { MainPage, PicturePage, TypePage, SearchPage, OwnerPage };

    explicit TRef_Project(QWidget *parent = nullptr);
    ~TRef_Project() override;

    EntryLifecycle &entry() const { return *m_entry; }
    Mode mode() const { return m_entry->mode(); }
    QString modeText() const { return m_entry->modeText(); }
    int page() const;
    QLineEdit *box(const QString &column) const;
    QString boxText(const QString &column) const;
    void setBoxText(const QString &column, const QString &text);
    QLineEdit *ownerBox(const QString &column) const; // CUST_NAME, CUST_ADD1, ...
    QString pictureName() const { return m_pictureName; }
    QString pictureCaption() const;
    bool showsPlaceholder() const { return m_showsPlaceholder; }
    bool hasPhoto() const;

    int rowCount() const;
    int currentRow() const { return m_row; }
    void setCurrentRow(int row);
    QSqlRecord currentRecord() const;

    // The commands of the button bar.
    void addVehicle() { m_entry->beginAdd(); }
    void editVehicle() { m_entry->beginEdit(); }
    void deleteVehicle() { m_entry->deleteRecord(); }
    void refreshList() { m_entry->refresh(); }
    void cancelEntry() { m_entry->cancel(); }
    void saveVehicle() { m_entry->save(); }

    // Pickers, search and picture page.
    void openTypePicker();
    void acceptType();
    void openOwnerPicker();
    void searchOwner();
    void acceptOwner();
    void lookupTypedOwner();
    void openSearch();
    void searchVehicle();
    void closeSearch();
    void openPicturePage();
    void clickPicture(const QString &fileName);
    void usePicture();
    void cancelPicture();

    QPushButton *button(const QString &objectName) const;

protected:
    void firstShow() override;
    void closeData() override;

private:
    QString m_orderBy; // the order a header click chose; empty: the register's own
    void buildMainPage(QWidget *page);
    void buildPicturePage(QWidget *page);
    void buildTypePage(QWidget *page);
    void buildSearchPage(QWidget *page);
    void buildOwnerPage(QWidget *page);
    void describeEntry();
    int writeVehicle(Mode mode);
    // Shows a page over the form; the main page ends the overlay.
    void showPage(Page page);
    void fillList();
    void showVehicle();
    void showOwner(const QString &custNo);
    void showPhoto();
    void showPlaceholder();
    void clearBoxes();
    int findCode(const QString &code) const;
    void updateNavigator();

    EntryLifecycle *m_entry;
    int m_row = -1;
    QString m_editCode;          // the code the vehicle had when editing began
    QString m_pictureName;
    QString m_pictureAtOpen;     // picture name when the picture page was opened
    QString m_heldPicture;       // file clicked on the picture page
    bool m_showsPlaceholder = false;

    PagedListModel *m_list;
    QSqlQueryModel *m_types;
    QStackedWidget *m_pages;
    QWidget *m_bar;
    RecordNavigator *m_nav;
    QHash<QString, QLineEdit *> m_boxes;
    QHash<QString, QLineEdit *> m_ownerBoxes;
    QPushButton *m_codeSearch, *m_typePick, *m_ownerPick;
    QLabel *m_photo, *m_pictureCaption;
    EnterOrder *m_enter;
    // picture page
    QListWidget *m_files;
    QLabel *m_preview;
    // type picker
    QTableView *m_typeGrid;
    // vehicle search
    PickerPage *m_searchPicker;
    // owner picker
    PickerPage *m_ownerPicker;
};
