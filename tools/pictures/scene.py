"""The splash picture, the about picture and the program icon."""

from svg import document


def pictures():
    return {
        "splash.svg": document(450, 235, '<rect width="450" height="235" fill="#000"/>'),
        "about.svg": document(90, 200, '<rect width="90" height="200" fill="#000"/>'),
        "icon.svg": document(64, 64, '<rect width="64" height="64" fill="#808080"/>'),
        **{f"icon-{n}.svg": document(n, n, f'<rect width="{n}" height="{n}" fill="#808080"/>') for n in (16, 32, 48, 64)},
    }
